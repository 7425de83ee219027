// Keyframes the user gives for the transition's parameters, in the form the
// host's parameter dialog takes them: points of (time, value), time in
// thousandths of the transition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zova_cli {

struct Keyframes {
    std::vector<int32_t> smoothing;  // time, value, time, value, ...
    std::vector<int32_t> colour[3];  // red, green, blue channels
};

// "0:20,1000:80": Smoothing 0..100 at times 0..1000.
bool ParseSmoothingKeys(const std::string& text, std::vector<int32_t>* pairs, std::string* error);

// "0:255,0,0/1000:0,0,255": colours R,G,B at times 0..1000.
bool ParseColourKeys(const std::string& text, std::vector<int32_t> (&channels)[3],
                     std::string* error);

}  // namespace zova_cli
