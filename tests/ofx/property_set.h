// Property sets as an OpenFX host keeps them: every property declared with
// its type and dimension when the set is made (a host knows its
// properties), values read and written through OfxPropertySuiteV1 with the
// API's status codes: kOfxStatErrUnknown for a property the set does not
// have, kOfxStatErrValue for a value of another type, kOfxStatErrBadIndex
// for an index past the dimension.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ofx_api.h"

namespace zova_ofx_host {

enum class PropType { String, Double, Int, Pointer };

struct Property {
    PropType type;
    int dimension;  // 0: any number of values
    std::vector<std::string> strings;
    std::vector<double> doubles;
    std::vector<int> ints;
    std::vector<void*> pointers;
    bool set;  // written by the plug-in since the set was made
};

}  // namespace zova_ofx_host

struct OfxPropertySetStruct {
    std::map<std::string, zova_ofx_host::Property> properties;
};

namespace zova_ofx_host {

class PropertySet {
  public:
    OfxPropertySetHandle handle() { return &set_; }

    // Declares a property with its values (their count is the dimension
    // unless `anyCount`).
    void Strings(const char* name, std::vector<std::string> values, bool anyCount = false);
    void Doubles(const char* name, std::vector<double> values, bool anyCount = false);
    void Ints(const char* name, std::vector<int> values, bool anyCount = false);
    void Pointer(const char* name, void* value);
    void Remove(const char* name) { set_.properties.erase(name); }

    const Property* Find(const char* name) const;
    std::string String(const char* name, int index = 0) const;
    double Double(const char* name, int index = 0) const;
    int Int(const char* name, int index = 0) const;
    bool WasSet(const char* name) const;

  private:
    OfxPropertySetStruct set_;
};

// The suite, over any PropertySet's handle.
const OfxPropertySuiteV1* PropertySuite();

}  // namespace zova_ofx_host
