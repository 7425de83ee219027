# The native build of the portable core (native/CMakeLists.txt): Debian's
# clang 14 for this machine, whose compiler runtime brings AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer.
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
