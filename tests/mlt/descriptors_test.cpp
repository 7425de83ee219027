#include <gtest/gtest.h>
TEST(descriptors_test, Placeholder) {}
