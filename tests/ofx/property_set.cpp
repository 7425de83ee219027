/*
 * Keeps typed, named properties in a map and exposes them through a table of C functions, as an
 * OpenFX property suite. The host side fills a set through PropertySet, while a plug-in reads and
 * writes the same set through its handle and kSuite. The typed suite entry points are thin
 * wrappers over four templates, which find the property and check its type in Lookup before they
 * touch a value. Plug-in writes raise the property's `set` flag, which WasSet reports; declaring a
 * property leaves it false.
 */
#include "property_set.h"

#include <cstring>
#include <type_traits>

namespace zova_ofx_host {

namespace {

// Declaring a name again replaces the whole property, so its old values, type and `set` flag are
// gone.
void Declare(OfxPropertySetStruct& set, const char* name, Property p) { set.properties[name] = std::move(p); }

size_t CountOf(const Property& p) {
    switch (p.type) {
        case PropType::String: return p.strings.size();
        case PropType::Double: return p.doubles.size();
        case PropType::Int: return p.ints.size();
        case PropType::Pointer: return p.pointers.size();
    }
    return 0;
}

// T appears only in the return type, so callers must name it. The chosen vector matches the
// property's tag only because Lookup has compared `type` with TypeOf<T>() first.
template <typename T>
std::vector<T>& ValuesOf(Property& p);
template <>
std::vector<std::string>& ValuesOf(Property& p) { return p.strings; }
template <>
std::vector<double>& ValuesOf(Property& p) { return p.doubles; }
template <>
std::vector<int>& ValuesOf(Property& p) { return p.ints; }
template <>
std::vector<void*>& ValuesOf(Property& p) { return p.pointers; }

template <typename T>
constexpr PropType TypeOf();
template <>
constexpr PropType TypeOf<std::string>() { return PropType::String; }
template <>
constexpr PropType TypeOf<double>() { return PropType::Double; }
template <>
constexpr PropType TypeOf<int>() { return PropType::Int; }
template <>
constexpr PropType TypeOf<void*>() { return PropType::Pointer; }

// On success the pointer refers to the map's own element, so writes through it change the set.
// Status is filled on every path, which lets callers return it unchanged when the result is null.
Property* Lookup(OfxPropertySetHandle set, const char* name, PropType type, OfxStatus* status) {
    // Must precede find, which builds a std::string key from the name and cannot take null.
    if (set == nullptr || name == nullptr) {
        *status = kOfxStatErrBadHandle;
        return nullptr;
    }
    auto it = set->properties.find(name);
    if (it == set->properties.end()) {
        *status = kOfxStatErrUnknown;
        return nullptr;
    }
    if (it->second.type != type) {
        *status = kOfxStatErrValue;
        return nullptr;
    }
    *status = kOfxStatOK;
    return &it->second;
}

template <typename T, typename V>
OfxStatus SetOne(OfxPropertySetHandle set, const char* name, int index, V value) {
    OfxStatus status;
    Property* p = Lookup(set, name, TypeOf<T>(), &status);
    if (p == nullptr) return status;
    auto& values = ValuesOf<T>(*p);
    // Dimension 0 lifts only the upper bound. With dimension 2, index 2 is refused and nothing is
    // changed.
    if (index < 0 || (p->dimension > 0 && index >= p->dimension)) return kOfxStatErrBadIndex;
    // Only a list that may grow gets here with a short vector: writing index 3 to one that holds 1
    // value makes it 4 long, with indexes 1 and 2 zero, null or empty.
    if (size_t(index) >= values.size()) values.resize(size_t(index) + 1);
    values[size_t(index)] = T(value);
    p->set = true;
    return kOfxStatOK;
}

template <typename T, typename V>
OfxStatus SetMany(OfxPropertySetHandle set, const char* name, int count, const V* value) {
    OfxStatus status;
    Property* p = Lookup(set, name, TypeOf<T>(), &status);
    if (p == nullptr) return status;
    // A null array is refused even when count is 0.
    if (count < 0 || value == nullptr || (p->dimension > 0 && count > p->dimension)) {
        return kOfxStatErrBadIndex;
    }
    auto& values = ValuesOf<T>(*p);
    // A property of any count takes exactly the new values: 1 written over 3 leaves 1. One with a
    // fixed dimension keeps its tail: 2 written over 3 leaves the third as it was.
    if (p->dimension == 0) values.clear();
    if (values.size() < size_t(count)) values.resize(size_t(count));
    for (int i = 0; i < count; ++i) values[size_t(i)] = T(value[i]);
    p->set = true;
    return kOfxStatOK;
}

template <typename T, typename V>
OfxStatus GetOne(OfxPropertySetHandle set, const char* name, int index, V* value) {
    OfxStatus status;
    Property* p = Lookup(set, name, TypeOf<T>(), &status);
    if (p == nullptr) return status;
    if (value == nullptr) return kOfxStatErrBadHandle;
    auto& values = ValuesOf<T>(*p);
    // The bound is the number of values held, not the declared dimension.
    if (index < 0 || size_t(index) >= values.size()) return kOfxStatErrBadIndex;
    // Strings are lent, not copied out: the caller gets a pointer into the stored string, which
    // holds only until that value is rewritten or its property is redeclared or removed.
    if constexpr (std::is_same_v<T, std::string>) {
        *value = const_cast<char*>(values[size_t(index)].c_str());
    } else {
        *value = values[size_t(index)];
    }
    return kOfxStatOK;
}

// Stops at the first failure, with the earlier outputs already written: asking for 3 of 2 values
// fills two and returns kOfxStatErrBadIndex.
template <typename T, typename V>
OfxStatus GetMany(OfxPropertySetHandle set, const char* name, int count, V* value) {
    for (int i = 0; i < count; ++i) {
        const OfxStatus status = GetOne<T>(set, name, i, &value[i]);
        if (status != kOfxStatOK) return status;
    }
    return kOfxStatOK;
}

extern "C" {

OfxStatus SetPointer(OfxPropertySetHandle s, const char* n, int i, void* v) { return SetOne<void*>(s, n, i, v); }
OfxStatus SetString(OfxPropertySetHandle s, const char* n, int i, const char* v) {
    // Checked here because SetOne would construct a std::string from the null pointer.
    if (v == nullptr) return kOfxStatErrValue;
    return SetOne<std::string>(s, n, i, v);
}
OfxStatus SetDouble(OfxPropertySetHandle s, const char* n, int i, double v) { return SetOne<double>(s, n, i, v); }
OfxStatus SetInt(OfxPropertySetHandle s, const char* n, int i, int v) { return SetOne<int>(s, n, i, v); }
OfxStatus SetPointerN(OfxPropertySetHandle s, const char* n, int c, void* const* v) { return SetMany<void*>(s, n, c, v); }
OfxStatus SetStringN(OfxPropertySetHandle s, const char* n, int c, const char* const* v) {
    // All elements are checked before the first is stored, so a null among them leaves the
    // property untouched.
    for (int i = 0; v != nullptr && i < c; ++i) {
        if (v[i] == nullptr) return kOfxStatErrValue;
    }
    return SetMany<std::string>(s, n, c, v);
}
OfxStatus SetDoubleN(OfxPropertySetHandle s, const char* n, int c, const double* v) { return SetMany<double>(s, n, c, v); }
OfxStatus SetIntN(OfxPropertySetHandle s, const char* n, int c, const int* v) { return SetMany<int>(s, n, c, v); }
OfxStatus GetPointer(OfxPropertySetHandle s, const char* n, int i, void** v) { return GetOne<void*>(s, n, i, v); }
OfxStatus GetString(OfxPropertySetHandle s, const char* n, int i, char** v) { return GetOne<std::string>(s, n, i, v); }
OfxStatus GetDouble(OfxPropertySetHandle s, const char* n, int i, double* v) { return GetOne<double>(s, n, i, v); }
OfxStatus GetInt(OfxPropertySetHandle s, const char* n, int i, int* v) { return GetOne<int>(s, n, i, v); }
OfxStatus GetPointerN(OfxPropertySetHandle s, const char* n, int c, void** v) { return GetMany<void*>(s, n, c, v); }
OfxStatus GetStringN(OfxPropertySetHandle s, const char* n, int c, char** v) { return GetMany<std::string>(s, n, c, v); }
OfxStatus GetDoubleN(OfxPropertySetHandle s, const char* n, int c, double* v) { return GetMany<double>(s, n, c, v); }
OfxStatus GetIntN(OfxPropertySetHandle s, const char* n, int c, int* v) { return GetMany<int>(s, n, c, v); }
OfxStatus Reset(OfxPropertySetHandle s, const char* n) {
    if (s == nullptr || n == nullptr) return kOfxStatErrBadHandle;
    return s->properties.count(n) ? kOfxStatOK : kOfxStatErrUnknown;
}
// Reports how many values are held now, so a property of any count that holds three gives 3
// although its `dimension` is 0.
OfxStatus GetDimension(OfxPropertySetHandle s, const char* n, int* count) {
    if (s == nullptr || n == nullptr || count == nullptr) return kOfxStatErrBadHandle;
    auto it = s->properties.find(n);
    if (it == s->properties.end()) return kOfxStatErrUnknown;
    *count = int(CountOf(it->second));
    return kOfxStatOK;
}

}  // extern "C"

// Initialised by position: the order must match the members of OfxPropertySuiteV1.
const OfxPropertySuiteV1 kSuite = {
    SetPointer, SetString, SetDouble, SetInt, SetPointerN, SetStringN, SetDoubleN, SetIntN,
    GetPointer, GetString, GetDouble, GetInt, GetPointerN, GetStringN, GetDoubleN, GetIntN,
    Reset,      GetDimension,
};

}  // namespace

void PropertySet::Strings(const char* name, std::vector<std::string> values, bool anyCount) {
    // An empty list also gives dimension 0, and so accepts any number of values even without
    // `anyCount`.
    const int dimension = anyCount ? 0 : int(values.size());
    Declare(set_, name, {PropType::String, dimension, std::move(values), {}, {}, {}, false});
}
void PropertySet::Doubles(const char* name, std::vector<double> values, bool anyCount) {
    const int dimension = anyCount ? 0 : int(values.size());
    Declare(set_, name, {PropType::Double, dimension, {}, std::move(values), {}, {}, false});
}
void PropertySet::Ints(const char* name, std::vector<int> values, bool anyCount) {
    const int dimension = anyCount ? 0 : int(values.size());
    Declare(set_, name, {PropType::Int, dimension, {}, {}, std::move(values), {}, false});
}
void PropertySet::Pointer(const char* name, void* value) {
    // One element is stored even for a null value, so GetPointer then succeeds and yields null.
    Declare(set_, name, {PropType::Pointer, 1, {}, {}, {}, {value}, false});
}

// The result points into the set and must not be used after Remove of that name.
const Property* PropertySet::Find(const char* name) const {
    auto it = set_.properties.find(name);
    return it == set_.properties.end() ? nullptr : &it->second;
}
std::string PropertySet::String(const char* name, int index) const {
    const Property* p = Find(name);
    // A negative index turns into a huge size_t and fails the bound. A property of another type
    // has no strings, so it too gives the empty string.
    return p != nullptr && size_t(index) < p->strings.size() ? p->strings[size_t(index)] : std::string();
}
double PropertySet::Double(const char* name, int index) const {
    const Property* p = Find(name);
    return p != nullptr && size_t(index) < p->doubles.size() ? p->doubles[size_t(index)] : 0.0;
}
int PropertySet::Int(const char* name, int index) const {
    const Property* p = Find(name);
    return p != nullptr && size_t(index) < p->ints.size() ? p->ints[size_t(index)] : 0;
}
bool PropertySet::WasSet(const char* name) const {
    const Property* p = Find(name);
    return p != nullptr && p->set;
}

const OfxPropertySuiteV1* PropertySuite() { return &kSuite; }

}  // namespace zova_ofx_host
