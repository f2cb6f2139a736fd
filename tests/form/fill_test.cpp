#include "form/fill.h"

#include <gtest/gtest.h>

namespace {

TEST(Fill, replacesEachNumberedPlaceHolderInOnePass) {
    EXPECT_EQ("1 × 0.5%", form::fill("%1 × %2%", {"1", "0.5"}));
    // An argument holding a place holder is not filled again.
    EXPECT_EQ("%2 and b", form::fill("%1 and %2", {"%2", "b"}));
    EXPECT_EQ("b a", form::fill("%2 %1", {"a", "b"}));
    // A % without the number of an argument stays.
    EXPECT_EQ("%3 100% %", form::fill("%3 %1% %", {"100"}));
    EXPECT_EQ("第 4 档", form::fill("第 %1 档", {"4"}));
}

}  // namespace
