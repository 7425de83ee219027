// The Kdenlive descriptors (kdenlive/transitions/), parsed as XML, their
// frei0r part checked against the plug-ins themselves, opened with dlopen:
// one file per transition and nothing else, each with the three elements
// Kdenlive reads in turn (for each id the last whose MLT service exists
// wins): the plug-in's composition, the same id hidden where MLT has the
// module, the module's composition (tests/mlt/descriptors_test checks that
// one against the module). The plug-in's: the MLT service and id it names;
// its name as the plug-in gives it (the effect table's), a description
// that says it is the frei0r form; a parameter for each of the plug-in's
// parameters, under its frei0r name, and no other: progress as the switch
// "Reverse" between the keyframe strings of an animation from 0 to 1 over
// the composition and back, smoothing as a constant 0..100 with factor 100
// whose default is the plug-in's own in MLT's units (Kdenlive 22.12 saves a
// default as it stands and shows it times the factor), the colour of Color
// Zerivodur with the plug-in's default.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frei0r_library.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = ZOVA_KDENLIVE_DIR;

// Deleter for unique_ptr. It frees the whole tree, so no xmlNode taken from a document may be used
// after it.
struct XmlDoc {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// A missing attribute gives "(none)", which tells it from an empty one and reads clearly in a
// failed comparison. libxml2 hands over a copy, freed here.
std::string Attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) return "(none)";
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::string Text(xmlNode* node) {
    xmlChar* value = xmlNodeGetContent(node);
    std::string text(value ? reinterpret_cast<const char*>(value) : "");
    xmlFree(value);
    return text;
}

bool Is(xmlNode* node, const char* name) {
    // Whitespace and comments between elements are nodes too, so the type is checked before the
    // name.
    return node->type == XML_ELEMENT_NODE &&
           xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The XML of a run of nodes and their siblings, as libxml2 writes it.
std::string Serialized(xmlNode* first) {
    std::string text;
    xmlBufferPtr buffer = xmlBufferCreate();
    for (xmlNode* n = first; n != nullptr; n = n->next) {
        xmlBufferEmpty(buffer);
        xmlNodeDump(buffer, n->doc, n, 0, 0);
        text += reinterpret_cast<const char*>(xmlBufferContent(buffer));
    }
    xmlBufferFree(buffer);
    return text;
}

// The first child element of that name, or null.
xmlNode* Child(xmlNode* parent, const char* name) {
    // Direct children only: a parameter's own "name" element is not taken for the transition's.
    for (xmlNode* n = parent->children; n != nullptr; n = n->next) {
        if (Is(n, name)) return n;
    }
    return nullptr;
}

TEST(KdenliveDescriptors, OneFilePerPlugInAndNoOther) {
    std::set<std::string> expected, found;
    for (const char* file : zova_test::kFrei0rFiles) {
        expected.insert(std::string("zova_") + file + ".xml");
    }
    for (const auto& entry : fs::directory_iterator(kFolder)) {
        found.insert(entry.path().filename().string());
    }
    EXPECT_EQ(expected, found);
}

TEST(KdenliveDescriptors, DescribeThePlugInsAsTheyAre) {
    for (const char* file : zova_test::kFrei0rFiles) {
        SCOPED_TRACE(file);
        const fs::path path = kFolder / (std::string("zova_") + file + ".xml");
        std::unique_ptr<xmlDoc, XmlDoc> doc(
            xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOWARNING));
        ASSERT_NE(nullptr, doc) << path << " is not well-formed XML";
        xmlNode* top = xmlDocGetRootElement(doc.get());
        ASSERT_NE(nullptr, top);
        std::vector<xmlNode*> elements;
        for (xmlNode* n = top->children; n != nullptr; n = n->next) {
            if (Is(n, "transition")) elements.push_back(n);
        }
        ASSERT_EQ(3u, elements.size()) << "the plug-in's, the same hidden, the module's";
        const std::string service = std::string("frei0r.") + file;
        const std::string module = std::string("zova.") + file;
        xmlNode* root = elements[0];
        EXPECT_EQ(service, Attribute(root, "tag")) << "the MLT service";
        EXPECT_EQ(service, Attribute(root, "id"));
        EXPECT_EQ("short", Attribute(root, "type")) << "a composition Kdenlive offers";
        // Where MLT has the module, the plug-in's id is hidden with the
        // plug-in's own parameters, then the module's is offered.
        EXPECT_EQ(module, Attribute(elements[1], "tag"));
        EXPECT_EQ(service, Attribute(elements[1], "id"));
        EXPECT_EQ("hidden", Attribute(elements[1], "type"));
        EXPECT_EQ(Serialized(root->children), Serialized(elements[1]->children));
        EXPECT_EQ(module, Attribute(elements[2], "tag"));
        EXPECT_EQ(module, Attribute(elements[2], "id"));
        EXPECT_EQ("short", Attribute(elements[2], "type"));
        EXPECT_EQ(Text(Child(root, "name")), Text(Child(elements[2], "name"))) << "one name";

        zova_test::Frei0rLibrary library(zova_test::Frei0rPath(file));
        ASSERT_TRUE(library.ok()) << library.error();
        library.init();
        f0r_plugin_info_t info = {};
        library.get_plugin_info(&info);
        ASSERT_NE(nullptr, Child(root, "name"));
        ASSERT_NE(nullptr, Child(root, "description"));
        EXPECT_EQ(info.name, Text(Child(root, "name")));
        const std::string description = Text(Child(root, "description"));
        EXPECT_EQ(0u, description.find(Text(Child(elements[2], "description"))))
            << "the module's description, then that this is the plug-in: " << description;
        EXPECT_NE(std::string::npos, description.find("frei0r plug-in")) << description;

        std::map<std::string, xmlNode*> parameters;
        int count = 0;
        for (xmlNode* n = root->children; n != nullptr; n = n->next) {
            if (!Is(n, "parameter")) continue;
            ++count;
            parameters[Attribute(n, "name")] = n;
        }
        EXPECT_EQ(info.num_params, count) << "one parameter for each of the plug-in's";
        f0r_instance_t instance = library.construct(8, 8);
        ASSERT_NE(nullptr, instance);
        for (int i = 0; i < info.num_params; ++i) {
            f0r_param_info_t p = {};
            library.get_param_info(&p, i);
            SCOPED_TRACE(p.name);
            ASSERT_EQ(1u, parameters.count(p.name)) << "no parameter for the plug-in's";
            xmlNode* parameter = parameters[p.name];
            ASSERT_NE(nullptr, Child(parameter, "name"));
            const std::string label = Text(Child(parameter, "name"));
            if (std::string(p.name) == "progress") {
                EXPECT_EQ(F0R_PARAM_DOUBLE, p.type);
                EXPECT_EQ("switch", Attribute(parameter, "type"));
                EXPECT_EQ("Reverse", label);
                EXPECT_EQ("0=0;-1=1", Attribute(parameter, "min"));
                EXPECT_EQ("0=0;-1=1", Attribute(parameter, "default"));
                EXPECT_EQ("0=1;-1=0", Attribute(parameter, "max"));
            } else if (std::string(p.name) == "smoothing") {
                EXPECT_EQ(F0R_PARAM_DOUBLE, p.type);
                EXPECT_EQ("constant", Attribute(parameter, "type"));
                EXPECT_EQ("Smoothing", label);
                EXPECT_EQ("0", Attribute(parameter, "min"));
                EXPECT_EQ("100", Attribute(parameter, "max"));
                EXPECT_EQ("100", Attribute(parameter, "factor"));
                double value = -1.0;
                library.get_param_value(instance, &value, i);
                EXPECT_EQ(value, std::atof(Attribute(parameter, "default").c_str()));
            } else if (std::string(p.name) == "colour") {
                EXPECT_EQ(F0R_PARAM_COLOR, p.type);
                EXPECT_EQ("color", Attribute(parameter, "type"));
                EXPECT_EQ("Color", label);
                f0r_param_color_t colour = {-1, -1, -1};
                library.get_param_value(instance, &colour, i);
                // Kdenlive's colours are 0xRRGGBBAA.
                const std::string text = Attribute(parameter, "default");
                ASSERT_EQ(10u, text.size()) << text;
                const unsigned long rgba = std::strtoul(text.c_str() + 2, nullptr, 16);
                EXPECT_EQ(std::lround(colour.r * 255), long(rgba >> 24 & 0xFF));
                EXPECT_EQ(std::lround(colour.g * 255), long(rgba >> 16 & 0xFF));
                EXPECT_EQ(std::lround(colour.b * 255), long(rgba >> 8 & 0xFF));
                EXPECT_EQ(0xFFul, rgba & 0xFF);
            } else {
                ADD_FAILURE() << "a parameter this test does not know";
            }
        }
        library.destruct(instance);
        library.deinit();
    }
}

}  // namespace
