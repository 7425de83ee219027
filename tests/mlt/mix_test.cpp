#include <gtest/gtest.h>
TEST(mix_test, Placeholder) {}
