// The project's own OpenFX host, written from the API reference, for the
// tests: it loads bundles from OFX_PLUGIN_PATH, gives each plug-in its
// host record, describes it, makes instances in a context and renders them
// with images the test makes. It is strict where real hosts are strict: a
// suite is given only for its name and version, nothing is given before
// kOfxActionLoad (nor during setHost), every property is declared with its
// type and dimension, images must all be released, the render's arguments
// carry every property the API lays down. With `small` it is a small host:
// no multi-thread suite and none of the optional properties, which a
// plug-in must live without.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ofx_api.h"
#include "property_set.h"

namespace zova_ofx_host {

struct HostOptions {
    bool multiThread = true;  // offer OfxMultiThreadSuiteV1
    bool small = false;       // declare only the properties the API requires
    unsigned int cpus = 5;    // what multiThreadNumCPUs says
};

// An image the test owns: pixel (bounds.x1, bounds.y1) at `origin`, rows
// rowBytes apart (negative: the rows lie bottom-up in memory).
struct TestImage {
    std::vector<unsigned char> storage;
    OfxRectI bounds;
    int rowBytes;
    unsigned char* origin;
    std::string depth, components;
    int pixelBytes;
    unsigned char* At(int x, int y) {
        return origin + ptrdiff_t(y - bounds.y1) * rowBytes + ptrdiff_t(x - bounds.x1) * pixelBytes;
    }
};

// bytesPerSample 1, 2 or 4; channels 4 (RGBA), 3 (RGB) or 1 (Alpha);
// `pad` bytes after each row; negative rowBytes when bottomUp.
TestImage MakeImage(OfxRectI bounds, const char* depth, const char* components, bool bottomUp,
                    int pad);

}  // namespace zova_ofx_host

struct OfxImageClipStruct {
    std::string name;
    zova_ofx_host::PropertySet props;
    zova_ofx_host::TestImage* image = nullptr;  // instances: what clipGetImage gives
};

struct OfxParamStruct {
    std::string type, name;
    zova_ofx_host::PropertySet props;
    std::vector<double> value;                             // without keys
    std::vector<std::pair<double, std::vector<double>>> keys;  // linear between keys
    std::vector<double> At(double time) const;
};

struct OfxParamSetStruct {
    zova_ofx_host::PropertySet props;
    std::vector<std::unique_ptr<OfxParamStruct>> params;
    OfxParamStruct* Find(const std::string& name) const;
};

struct OfxImageEffectStruct {
    bool descriptor = true;
    std::string context;  // empty for the plug-in's own descriptor
    zova_ofx_host::PropertySet props;
    OfxParamSetStruct params;
    std::vector<std::unique_ptr<OfxImageClipStruct>> clips;
    OfxImageClipStruct* Find(const std::string& name) const;
};

namespace zova_ofx_host {

// What the host saw the plug-ins do wrong (each a line for the report).
std::vector<std::string>& Faults();

struct RenderArgs {
    double time = 0.0;
    OfxRectI window = {0, 0, 0, 0};
    const char* field = kOfxImageFieldNone;
};

class Host {
  public:
    explicit Host(HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Loads every bundle in OFX_PLUGIN_PATH's folders; false with a reason
    // when none could be loaded.
    bool LoadBundles(std::string* error);
    int PluginCount() const { return int(plugins_.size()); }
    const OfxPlugin& Plugin(int n) const { return *plugins_[size_t(n)].record; }

    // setHost, kOfxActionLoad and kOfxActionDescribe of plug-in n; the
    // descriptor stays the host's until Unload.
    OfxStatus Load(int n);
    OfxStatus Describe(int n);
    OfxImageEffectStruct* Descriptor(int n) { return plugins_[size_t(n)].descriptor.get(); }
    // kOfxImageEffectActionDescribeInContext; the context's descriptor.
    OfxStatus DescribeInContext(int n, const char* context, OfxImageEffectStruct** descriptor);
    // An instance of a context described before, with kOfxActionCreateInstance.
    std::unique_ptr<OfxImageEffectStruct> CreateInstance(int n, const OfxImageEffectStruct& contextDescriptor,
                                                         OfxStatus* status);
    OfxStatus Render(int n, OfxImageEffectStruct* instance, const RenderArgs& args);
    OfxStatus DestroyInstance(int n, OfxImageEffectStruct* instance);
    OfxStatus Unload(int n);
    // Calls the plug-in's main entry with any action (tests of the rules).
    OfxStatus Action(int n, const char* action, void* handle, OfxPropertySetHandle in);

    // What multiThreadNumCPUs says from now on.
    void SetCpus(unsigned int cpus);

    // Calls of multiThread, and images given and not yet released.
    int multiThreadCalls() const;
    int outstandingImages() const;

  private:
    struct Loaded {
        void* library;
        OfxPlugin* record;
        bool hostSet, loaded;
        std::unique_ptr<OfxImageEffectStruct> descriptor;
        std::vector<std::unique_ptr<OfxImageEffectStruct>> contexts;
    };
    HostOptions options_;
    std::vector<void*> libraries_;
    std::vector<Loaded> plugins_;
};

}  // namespace zova_ofx_host
