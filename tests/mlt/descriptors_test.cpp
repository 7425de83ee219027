// The module's Kdenlive descriptors (the last element of each file of
// kdenlive/transitions/), parsed as Kdenlive reads them, against the
// metadata the module itself registers in MLT (loaded from the build's MLT
// folders in this process): one descriptor per transition, its tag and id
// the transition's, its name the effect table's, every parameter one the
// transition has, with the same range and a default in MLT's units
// (Kdenlive 22.12 saves a default as it stands and shows it times the
// factor); Reverse as the module's reverse, and progress left to the
// transition's own position, which Kdenlive does not rewrite when a
// composition is trimmed.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <stdlib.h>

#include <cstring>
#include <map>
#include <string>

#include "effect_table.h"

extern "C" {
#include <framework/mlt.h>
}

namespace {

// Ties a row of the effect table to one id string, which serves as the MLT service name, the file
// name of the descriptor and the value of its tag and id attributes.
struct Descriptor {
    int32_t index;  // row of the effect table
    const char* id;
};

// The rows run from 1 to 6. The colour check below picks its transition by row number 4, so
// zova.color_zerivodur has to keep that row.
const Descriptor kDescriptors[] = {
    {1, "zova.zerivodur"},       {2, "zova.black_zerivodur"},      {3, "zova.white_zerivodur"},
    {4, "zova.color_zerivodur"}, {5, "zova.difference_zerivodur"}, {6, "zova.maximum_zerivodur"},
};

// xmlGetProp hands out a copy that the caller frees. A missing attribute gives an empty string, so
// it fails against a non-empty expected text just as a wrong value does.
std::string Attribute(xmlNodePtr node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// The type is tested first because the white space between elements is a node too, and libxml2
// gives such text nodes a name of their own.
bool Is(xmlNodePtr node, const char* name) {
    return node->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Looks at direct children only and takes the first match, so the name of the transition is not
// confused with the name inside one of its parameters. No match gives an empty string.
std::string ChildText(xmlNodePtr node, const char* name) {
    for (xmlNodePtr child = node->children; child != nullptr; child = child->next) {
        if (Is(child, name)) {
            xmlChar* text = xmlNodeGetContent(child);
            std::string s(reinterpret_cast<const char*>(text));
            xmlFree(text);
            return s;
        }
    }
    return {};
}

// The parameters of a transition's metadata in MLT, by identifier.
std::map<std::string, mlt_properties> ParametersOf(mlt_properties metadata) {
    std::map<std::string, mlt_properties> parameters;
    // Metadata without a parameter list gives null here; the loop condition then ends at once and
    // the map stays empty.
    auto list = static_cast<mlt_properties>(mlt_properties_get_data(metadata, "parameters", nullptr));
    for (int i = 0; list != nullptr && i < mlt_properties_count(list); ++i) {
        auto p = static_cast<mlt_properties>(mlt_properties_get_data_at(list, i, nullptr));
        // The map borrows the pointers from the metadata, so nothing here closes them and they
        // must not be used after mlt_factory_close.
        if (p != nullptr) parameters[mlt_properties_get(p, "identifier")] = p;
    }
    return parameters;
}

class DescriptorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Both variables must be set before mlt_factory_init, which takes its module folder from
        // MLT_REPOSITORY when called with null. The final 1 replaces a value inherited from the
        // caller's environment.
        ASSERT_EQ(0, setenv("MLT_REPOSITORY", ZOVA_MLT_REPOSITORY, 1));
        ASSERT_EQ(0, setenv("MLT_DATA", ZOVA_MLT_DATA, 1));
        repository_ = mlt_factory_init(nullptr);
        ASSERT_NE(nullptr, repository_);
    }
    static void TearDownTestSuite() { mlt_factory_close(); }
    static mlt_repository repository_;
};
mlt_repository DescriptorTest::repository_ = nullptr;

TEST_F(DescriptorTest, EachTransitionHasADescriptorOfItsParameters) {
    for (const Descriptor& d : kDescriptors) {
        SCOPED_TRACE(d.id);
        mlt_properties metadata =
            mlt_repository_metadata(repository_, mlt_service_transition_type, d.id);
        ASSERT_NE(nullptr, metadata) << "the module registers no metadata";
        auto parameters = ParametersOf(metadata);
        ASSERT_TRUE(parameters.count("progress") && parameters.count("smoothing"));

        const std::string file = std::string(ZOVA_KDENLIVE_DIR) + "/zova_" + (d.id + 5) + ".xml";
        xmlDocPtr doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET);
        ASSERT_NE(nullptr, doc) << file;
        xmlNodePtr top = xmlDocGetRootElement(doc);
        ASSERT_NE(nullptr, top);
        xmlNodePtr root = nullptr;
        for (xmlNodePtr n = top->children; n != nullptr; n = n->next) {
            if (Is(n, "transition")) root = n;
        }
        ASSERT_TRUE(root != nullptr) << "the module's element comes last";
        EXPECT_EQ(d.id, Attribute(root, "tag"));
        EXPECT_EQ(d.id, Attribute(root, "id"));
        EXPECT_EQ("short", Attribute(root, "type"));
        EXPECT_EQ(zerivodur::kEffects[d.index].name, ChildText(root, "name"));
        EXPECT_EQ(zerivodur::kEffects[d.index].name,
                  std::string(mlt_properties_get(metadata, "title")));
        EXPECT_FALSE(ChildText(root, "description").empty());

        std::map<std::string, xmlNodePtr> described;
        for (xmlNodePtr p = root->children; p != nullptr; p = p->next) {
            if (!Is(p, "parameter")) continue;
            const std::string name = Attribute(p, "name");
            EXPECT_TRUE(parameters.count(name)) << "the transition has no " << name;
            EXPECT_FALSE(described.count(name)) << name << " twice";
            described[name] = p;
        }
        // Every parameter a user sets; threads is the host's, progress the
        // transition's own position.
        for (const auto& [name, p] : parameters) {
            EXPECT_EQ(name != "threads" && name != "progress", described.count(name) == 1) << name;
        }

        // Reverse is the module's switch; a new composition runs from the
        // first clip to the second.
        xmlNodePtr reverse = described["reverse"];
        ASSERT_NE(nullptr, reverse);
        EXPECT_EQ("bool", Attribute(reverse, "type"));
        EXPECT_EQ("Reverse", ChildText(reverse, "name"));
        EXPECT_EQ("0", Attribute(reverse, "default"));
        EXPECT_EQ("boolean", std::string(mlt_properties_get(parameters["reverse"], "type")));
        EXPECT_EQ(0, mlt_properties_get_int(parameters["reverse"], "default"));

        // Smoothing as the effect table shows it, 0 to 100, the module's
        // value times 100.
        xmlNodePtr smoothing = described["smoothing"];
        ASSERT_NE(nullptr, smoothing);
        mlt_properties s = parameters["smoothing"];
        EXPECT_EQ("double", Attribute(smoothing, "type"));
        EXPECT_EQ("Smoothing", ChildText(smoothing, "name"));
        EXPECT_EQ("100", Attribute(smoothing, "factor"));
        EXPECT_EQ(std::to_string(zerivodur::kParameterMinimum[0]), Attribute(smoothing, "min"));
        EXPECT_EQ(std::to_string(zerivodur::kParameterMaximum[0]), Attribute(smoothing, "max"));
        EXPECT_DOUBLE_EQ(zerivodur::kParameterDefault[0] / 100.0, std::stod(Attribute(smoothing, "default")));
        EXPECT_DOUBLE_EQ(zerivodur::kParameterMinimum[0], 100 * mlt_properties_get_double(s, "minimum"));
        EXPECT_DOUBLE_EQ(zerivodur::kParameterMaximum[0], 100 * mlt_properties_get_double(s, "maximum"));
        EXPECT_DOUBLE_EQ(zerivodur::kParameterDefault[0], 100 * mlt_properties_get_double(s, "default"));

        // The colour of Color Zerivodur only, with the module's default.
        const bool colour = d.index == 4;
        EXPECT_EQ(colour, described.count("colour") == 1);
        if (colour) {
            EXPECT_EQ("color", Attribute(described["colour"], "type"));
            EXPECT_EQ("Color", ChildText(described["colour"], "name"));
            EXPECT_EQ(std::string(mlt_properties_get(parameters["colour"], "default")),
                      Attribute(described["colour"], "default"));
        }
        xmlFreeDoc(doc);
    }
}

// A transition made by MLT has the metadata's defaults.
TEST_F(DescriptorTest, TransitionsStartWithTheMetadatasDefaults) {
    mlt_profile profile = mlt_profile_init(nullptr);
    for (const Descriptor& d : kDescriptors) {
        SCOPED_TRACE(d.id);
        // With a null argument the transition gets no value from the test, so its properties show
        // what it sets by itself.
        mlt_transition transition = mlt_factory_transition(profile, d.id, nullptr);
        ASSERT_NE(nullptr, transition);
        mlt_properties properties = MLT_TRANSITION_PROPERTIES(transition);
        mlt_properties metadata =
            mlt_repository_metadata(repository_, mlt_service_transition_type, d.id);
        for (const auto& [name, p] : ParametersOf(metadata)) {
            const char* fallback = mlt_properties_get(p, "default");
            if (fallback == nullptr) {
                // A parameter without a default in the metadata must be unset in a new transition,
                // not merely 0 or empty.
                EXPECT_EQ(nullptr, mlt_properties_get(properties, name.c_str())) << name;
            } else if (name == "colour") {
                // The text is in the order red, green, blue, alpha, so 0x808080ff must read back
                // as 0x80 = 128 in each of the three colours.
                const mlt_color c = mlt_properties_get_color(properties, "colour");
                EXPECT_EQ(std::string(fallback), "0x808080ff");
                EXPECT_TRUE(c.r == 128 && c.g == 128 && c.b == 128) << int(c.r) << " " << int(c.g);
            } else {
                // Compared as numbers, so two spellings of one value, such as 0.5 and 0.50, count
                // as equal.
                EXPECT_DOUBLE_EQ(mlt_properties_get_double(p, "default"),
                                 mlt_properties_get_double(properties, name.c_str()))
                    << name;
            }
        }
        // Closed before the profile it was made with.
        mlt_transition_close(transition);
    }
    mlt_profile_close(profile);
}

}  // namespace
