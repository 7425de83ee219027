#include <gtest/gtest.h>
TEST(melt_test, Placeholder) {}
