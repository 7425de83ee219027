// Weights of the transitions at progress i / 10 (i = 0 to 10) with
// Smoothing 50, for the tests of the plug-ins and the module in their hosts.
#pragma once

#include <cstdint>

#include "editor_reference.h"

namespace zova_test {

// weightA, weightB, weightColour.
using TenthWeights = EditorWeights;

// Weights at progress i / 10 with Smoothing 50, worked out apart from the
// plug-ins and the engine by a short script that follows the written
// definition of the easing curve step by step in double precision (as for
// worked_weights.h, whose rows at the positions both have it agrees with):
// crossfades weightA = 16384 x curve(1 - t) rounded to nearest, weightB =
// 16384 - weightA; through a colour weightA = 16384 x (1 - curve(2t)),
// weightB = 16384 x curve(2t - 1), each rounded and at least 0, weightColour
// the rest. Every product lies at least 0.1 from a rounding step and every
// test of the search at least 4e-5 from its tolerance.
constexpr TenthWeights kCrossfadeTenths[11] = {
    {16384, 0, 0},     {16144, 240, 0},   {15328, 1056, 0},  {13761, 2623, 0},
    {11323, 5061, 0},  {8192, 8192, 0},   {5061, 11323, 0},  {2623, 13761, 0},
    {1056, 15328, 0},  {240, 16144, 0},   {0, 16384, 0},
};
constexpr TenthWeights kThroughColourTenths[11] = {
    {16384, 0, 0},     {15328, 0, 1056},  {11323, 0, 5061},  {5061, 0, 11323},
    {1056, 0, 15328},  {0, 0, 16384},     {0, 1056, 15328},  {0, 5061, 11323},
    {0, 11323, 5061},  {0, 15328, 1056},  {0, 16384, 0},
};

}  // namespace zova_test
