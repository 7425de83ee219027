// The Kdenlive descriptors of the six plug-ins (kdenlive/frei0r/), parsed as
// XML and checked against the plug-ins themselves, opened with dlopen: one
// file per plug-in and nothing else; the MLT service and id it names; its
// name and description as the plug-in gives them (the effect table's); a
// parameter for each of the plug-in's parameters, under its frei0r name,
// and no other: progress as the switch "Reverse" between the keyframe
// strings of an animation from 0 to 1 over the composition and back,
// smoothing as a constant 0..100 with factor 100 whose default is the
// plug-in's own, the colour of Color Zerivodur with the plug-in's default.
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

#include "frei0r_library.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = ZOVA_KDENLIVE_FREI0R_DIR;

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

// The first child element of that name, or null.
xmlNode* Child(xmlNode* parent, const char* name) {
    // Direct children only: a parameter's own "name" element is not taken for the transition's.
    for (xmlNode* n = parent->children; n != nullptr; n = n->next) {
        if (Is(n, name)) return n;
    }
    return nullptr;
}

TEST(KdenliveDescriptors, OneFilePerPlugInAndNoOther) {
    // Comparing whole sets catches both a descriptor that is missing and a stray file in the
    // folder.
    std::set<std::string> expected, found;
    for (const char* file : zova_test::kFrei0rFiles) {
        expected.insert(std::string("frei0r_") + file + ".xml");
    }
    for (const auto& entry : fs::directory_iterator(kFolder)) {
        found.insert(entry.path().filename().string());
    }
    EXPECT_EQ(expected, found);
}

TEST(KdenliveDescriptors, DescribeThePlugInsAsTheyAre) {
    for (const char* file : zova_test::kFrei0rFiles) {
        SCOPED_TRACE(file);
        const fs::path path = kFolder / (std::string("frei0r_") + file + ".xml");
        // NONET keeps the parser off the network; a file that is not well-formed gives null.
        std::unique_ptr<xmlDoc, XmlDoc> doc(
            xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOWARNING));
        ASSERT_NE(nullptr, doc) << path << " is not well-formed XML";
        xmlNode* root = xmlDocGetRootElement(doc.get());
        ASSERT_NE(nullptr, root);
        ASSERT_TRUE(Is(root, "transition"));
        const std::string service = std::string("frei0r.") + file;
        EXPECT_EQ(service, Attribute(root, "tag")) << "the MLT service";
        EXPECT_EQ(service, Attribute(root, "id"));
        EXPECT_EQ("short", Attribute(root, "type")) << "a composition Kdenlive offers";

        zova_test::Frei0rLibrary library(zova_test::Frei0rPath(file));
        ASSERT_TRUE(library.ok()) << library.error();
        // frei0r wants init before any other call, and each instance destructed before deinit, as
        // at the end of this loop.
        library.init();
        f0r_plugin_info_t info = {};
        library.get_plugin_info(&info);
        ASSERT_NE(nullptr, Child(root, "name"));
        ASSERT_NE(nullptr, Child(root, "description"));
        EXPECT_EQ(info.name, Text(Child(root, "name")));
        EXPECT_EQ(info.explanation, Text(Child(root, "description")));

        std::map<std::string, xmlNode*> parameters;
        int count = 0;
        for (xmlNode* n = root->children; n != nullptr; n = n->next) {
            if (!Is(n, "parameter")) continue;
            // Counted apart from the map, where a repeated name would collapse: two "progress"
            // entries give a count of 2 but one key.
            ++count;
            parameters[Attribute(n, "name")] = n;
        }
        EXPECT_EQ(info.num_params, count) << "one parameter for each of the plug-in's";
        // Made only to read the default values back; no frame is mixed.
        f0r_instance_t instance = library.construct(8, 8);
        ASSERT_NE(nullptr, instance);
        for (int i = 0; i < info.num_params; ++i) {
            f0r_param_info_t p = {};
            library.get_param_info(&p, i);
            SCOPED_TRACE(p.name);
            // Checked before the lookup below, since operator[] would insert a null node for an
            // unknown name. With the equal counts above, it also rules out parameters the plug-in
            // lacks.
            ASSERT_EQ(1u, parameters.count(p.name)) << "no parameter for the plug-in's";
            xmlNode* parameter = parameters[p.name];
            ASSERT_NE(nullptr, Child(parameter, "name"));
            const std::string label = Text(Child(parameter, "name"));
            // Made a std::string because p.name is a C string, and == on two of those compares
            // addresses.
            if (std::string(p.name) == "progress") {
                EXPECT_EQ(F0R_PARAM_DOUBLE, p.type);
                EXPECT_EQ("switch", Attribute(parameter, "type"));
                EXPECT_EQ("Reverse", label);
                // The default equals min, so the switch starts off with progress rising from 0 to
                // 1; max is the falling animation it gives when on.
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
                // Outside the range 0 to 1, so a getter that writes nothing cannot match a default
                // between 0 and 100.
                double value = -1.0;
                library.get_param_value(instance, &value, i);
                // The descriptor holds the value times the factor: a default of 50 stands for 50 /
                // 100.0 = 0.5 in the plug-in. The comparison is exact, with no tolerance.
                EXPECT_EQ(value, std::atof(Attribute(parameter, "default").c_str()) / 100.0);
            } else if (std::string(p.name) == "colour") {
                EXPECT_EQ(F0R_PARAM_COLOR, p.type);
                EXPECT_EQ("color", Attribute(parameter, "type"));
                EXPECT_EQ("Color", label);
                // A component left unwritten would round to -255, which no byte equals.
                f0r_param_color_t colour = {-1, -1, -1};
                library.get_param_value(instance, &colour, i);
                // Kdenlive's colours are 0xRRGGBBAA.
                const std::string text = Attribute(parameter, "default");
                // "0x" and eight digits; the prefix is skipped below.
                ASSERT_EQ(10u, text.size()) << text;
                const unsigned long rgba = std::strtoul(text.c_str() + 2, nullptr, 16);
                // Rounded, as a float times 255 may land just beside the whole number. For
                // 0xCC6633FF the top byte is 0xCC = 204, which a red of 0.8 gives: 0.8 x 255 =
                // 204.
                EXPECT_EQ(std::lround(colour.r * 255), long(rgba >> 24 & 0xFF));
                EXPECT_EQ(std::lround(colour.g * 255), long(rgba >> 16 & 0xFF));
                EXPECT_EQ(std::lround(colour.b * 255), long(rgba >> 8 & 0xFF));
                // A frei0r colour has no alpha, so the descriptor's must be fully opaque.
                EXPECT_EQ(0xFFul, rgba & 0xFF);
            } else {
                // A parameter added to a plug-in fails here until it has a branch of its own.
                ADD_FAILURE() << "a parameter this test does not know";
            }
        }
        library.destruct(instance);
        library.deinit();
    }
}

}  // namespace
