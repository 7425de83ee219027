// Weights of frames of a 10-frame transition with the second field half a
// frame later (host flag 8) and the fields in memory order (an NTSC size),
// worked out apart from the plug-in and the engine.
//
// They were computed with a short Python script that follows the written
// definition of the easing curve step by step in double precision: bisect u
// from 0.5 with a first step of 0.25, halving it after every move, until
// X(u) = 3cu(1 - u)^2 + 3(1 - c)u^2(1 - u) + u^3 lies within 0.0001 of the
// argument, then take Y(u) = 3u^2 - 2u^3 (0 below 0, 1 above 1). With
// t = position / 10 for field 0, (position + 0.5) / 10 but at most 1 for
// field 1, and c = Smoothing x 0.01:
//   crossfades:       weightA = 16384 x curve(1 - t), rounded to nearest
//                     (add 0.5, cut toward zero); weightB = 16384 - weightA.
//   through a colour: weightA = 16384 x (1 - curve(2t)), weightB =
//                     16384 x curve(2t - 1), each rounded to nearest and at
//                     least 0; weightColour = 16384 - weightA - weightB.
// Every product lies at least 0.004 from a rounding step and every test of
// the search at least 9e-7 from its tolerance, so the extended precision of
// the x87 unit cannot change any of these integers.
//
// Cross-checks with the curve's documented values: curve(0.5) is exactly
// 0.5 for every control (8192 below), curve(0.25, 0.5) ~ 0.1058 gives 1734
// and curve(0.25, 1) ~ 0.0297 gives 487 (position 7, field 1). Smoothing 0
// leaves the ends one unit short (16383 and 1): the curve reaches its ends
// only within the search tolerance.
#pragma once

#include <cstdint>

namespace zova_test {

constexpr int32_t kWorkedDuration = 10;

struct CrossfadeWeights {
    int32_t smoothing, position;
    int32_t weightA[2], weightB[2];  // per field
};

// Zerivodur, Difference Zerivodur and Maximum Zerivodur.
constexpr CrossfadeWeights kCrossfadeWeights[] = {
    {  0,  0, {16383, 15566}, {    1,   818}},
    {  0,  1, {14746, 13927}, { 1638,  2457}},
    {  0,  2, {13108, 12287}, { 3276,  4097}},
    {  0,  3, {11468, 10651}, { 4916,  5733}},
    {  0,  5, { 8192,  7371}, { 8192,  9013}},
    {  0,  7, { 4916,  4097}, {11468, 12287}},
    {  0,  9, { 1638,   818}, {14746, 15566}},
    {  0, 10, {    1,     1}, {16383, 16383}},
    { 50,  0, {16384, 16327}, {    0,    57}},
    { 50,  1, {16144, 15818}, {  240,   566}},
    { 50,  2, {15328, 14650}, { 1056,  1734}},
    { 50,  3, {13761, 12651}, { 2623,  3733}},
    { 50,  5, { 8192,  6570}, { 8192,  9814}},
    { 50,  7, { 2623,  1734}, {13761, 14650}},
    { 50,  9, {  240,    57}, {16144, 16327}},
    { 50, 10, {    0,     0}, {16384, 16384}},
    {100,  0, {16384, 16370}, {    0,    14}},
    {100,  1, {16322, 16235}, {   62,   149}},
    {100,  2, {16099, 15897}, {  285,   487}},
    {100,  3, {15608, 15189}, {  776,  1195}},
    {100,  5, { 8192,  2901}, { 8192, 13483}},
    {100,  7, {  776,   487}, {15608, 15897}},
    {100,  9, {   62,    14}, {16322, 16370}},
    {100, 10, {    0,     0}, {16384, 16384}},
};

struct ThroughColourWeights {
    int32_t smoothing, position;
    int32_t weightA[2], weightB[2], weightColour[2];  // per field
};

// Black, White and Color Zerivodur.
constexpr ThroughColourWeights kThroughColourWeights[] = {
    {  0,  0, {16383, 14746}, {    0,     0}, {    1,  1638}},
    {  0,  1, {13108, 11468}, {    0,     0}, { 3276,  4916}},
    {  0,  2, { 9829,  8192}, {    0,     0}, { 6555,  8192}},
    {  0,  3, { 6555,  4916}, {    0,     0}, { 9829, 11468}},
    {  0,  5, {    1,     0}, {    1,  1638}, {16382, 14746}},
    {  0,  7, {    0,     0}, { 6555,  8192}, { 9829,  8192}},
    {  0,  9, {    0,     0}, {13108, 14746}, { 3276,  1638}},
    {  0, 10, {    0,     0}, {16383, 16383}, {    1,     1}},
    { 50,  0, {16384, 16144}, {    0,     0}, {    0,   240}},
    { 50,  1, {15328, 13761}, {    0,     0}, { 1056,  2623}},
    { 50,  2, {11323,  8192}, {    0,     0}, { 5061,  8192}},
    { 50,  3, { 5061,  2623}, {    0,     0}, {11323, 13761}},
    { 50,  5, {    0,     0}, {    0,   240}, {16384, 16144}},
    { 50,  7, {    0,     0}, { 5061,  8192}, {11323,  8192}},
    { 50,  9, {    0,     0}, {15328, 16144}, { 1056,   240}},
    { 50, 10, {    0,     0}, {16384, 16384}, {    0,     0}},
    {100,  0, {16384, 16322}, {    0,     0}, {    0,    62}},
    {100,  1, {16099, 15608}, {    0,     0}, {  285,   776}},
    {100,  2, {14560,  8192}, {    0,     0}, { 1824,  8192}},
    {100,  3, { 1824,   776}, {    0,     0}, {14560, 15608}},
    {100,  5, {    0,     0}, {    0,    62}, {16384, 16322}},
    {100,  7, {    0,     0}, { 1824,  8192}, {14560,  8192}},
    {100,  9, {    0,     0}, {16099, 16322}, {  285,    62}},
    {100, 10, {    0,     0}, {16384, 16384}, {    0,     0}},
};

// YU10 words (bytes V, Y, U, Y) of BGRA colours, worked out by hand from
// Y = 0.29903R + 0.587G + 0.11396B + 0.5, U = 128.5 - 0.15068R - 0.29578G +
// 0.44646B, V = 128.5 + 0.3532R - 0.29578G - 0.05742B, each cut to an integer;
// the comments give (Y, U, V) or the sums before the cut.
constexpr uint32_t kBlackYU10 = 0x00800080u;      // (0, 128, 128)
constexpr uint32_t kWhiteYU10 = 0xFF80FF80u;      // (255, 128, 128)
constexpr uint32_t kGreyYU10 = 0x80808080u;       // R = G = B = 128: (128, 128, 128)
constexpr uint32_t kPureRedYU10 = 0x4C5A4CDAu;    // R 255: (76, 90, 218)
constexpr uint32_t kRed127YU10 = 0x266D26ADu;     // R 127: 38.48, 109.36, 173.36
constexpr uint32_t kRed140YU10 = 0x2A6B2AB1u;     // R 140: 42.36, 107.40, 177.95
constexpr uint32_t kC86432YU10 = 0x7C5B7CA6u;     // R 200, G 100, B 50: 124.70, 91.11, 166.69

}  // namespace zova_test
