// Whether a transition's colour property, as text, holds colours MLT can
// read: a constant or keyframes (TIME=VALUE;...), each value one of MLT's
// colour forms. MLT itself reads anything else as some colour without a
// word, so the transition checks first and says so.
#pragma once

namespace zova_mlt {

// One of MLT's colour forms: #rrggbb, #aarrggbb, 0xrrggbbaa (hexadecimal
// digits of either case) or one of the names white, black, red, green,
// blue. Null and empty text are not colours.
bool IsColourText(const char* text);

// The whole property: a colour, or keyframes whose every value is one.
bool IsColourProperty(const char* text);

}  // namespace zova_mlt
