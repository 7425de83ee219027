// The scope in which zova transition sets a shared engine word, on a plain
// word of the test's own: what it writes, and when it puts back what the word
// held.
#include <gtest/gtest.h>

#include <optional>

#include "engine_words.h"

namespace {

using zova_cli::SharedWordScope;

TEST(SharedWordScope, WritesForItsLifeAndPutsBackWhatTheWordHeld) {
    volatile uint32_t word = 15;
    {
        SharedWordScope scope(&word, 2u);
        EXPECT_EQ(2u, word);
    }
    EXPECT_EQ(15u, word);
}

// Another run or program that set the word meanwhile keeps its value.
TEST(SharedWordScope, LeavesAWordThatAnotherWriterChanged) {
    volatile uint32_t word = 15;
    {
        SharedWordScope scope(&word, 2u);
        word = 7;
    }
    EXPECT_EQ(7u, word);
}

// Two runs that overlap, the later one ending first: each puts back what
// it found, and the word ends as it began.
TEST(SharedWordScope, NestedRunsEndWithTheFirstValue) {
    volatile uint32_t word = 15;
    {
        SharedWordScope first(&word, 2u);
        {
            SharedWordScope second(&word, 7u);
            EXPECT_EQ(7u, word);
        }
        EXPECT_EQ(2u, word);
    }
    EXPECT_EQ(15u, word);
}

TEST(SharedWordScope, WithoutAValueTouchesNothing) {
    volatile uint32_t word = 15;
    {
        SharedWordScope scope(&word, std::nullopt);
        EXPECT_EQ(15u, word);
        word = 9;  // another writer
    }
    EXPECT_EQ(9u, word);
}

}  // namespace
