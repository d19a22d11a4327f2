/*
 * Checks the variant type Value: conversion between kinds, numbers beyond a kind's range,
 * equality, copying, container access and the text form. Two tables drive parameterised tests,
 * with one labelled row per value and its expected reading in each kind; the single tests cover
 * nested containers and limits that do not fit the tables. Reading a value as another kind yields
 * a converted, clamped or empty result instead of an error.
 */
#include <cfloat>
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// One row of the conversion table. The label becomes part of the test's name, so it has to be
// unique and may hold only letters, digits and underscores.
struct Conversion {
    const char* label;
    Value value;
    int asInt;
    float asFloat;
    bool asBool;
    std::string asString;
};

class ValueConversionTest : public ::testing::TestWithParam<Conversion> {};

// Text is parsed for numbers but judged by its content as a boolean, so the text "true" gives 0
// and true, while the boolean true gives 1. Fractions are cut off: "2.75" reads as 2. Null reads
// as zero, false and empty text.
TEST_P(ValueConversionTest, ConvertsAsItsTextWould) {
    const Conversion& c = GetParam();
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asString(), c.asString);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ValueConversionTest,
    ::testing::Values(Conversion{"text_integer", Value("12"), 12, 12.0f, true, "12"},
                      Conversion{"text_zero", Value("0"), 0, 0.0f, false, "0"},
                      Conversion{"text_true", Value("true"), 0, 0.0f, true, "true"},
                      Conversion{"text_false", Value("false"), 0, 0.0f, false, "false"},
                      Conversion{"text_decimal", Value("2.75"), 2, 2.75f, true, "2.75"},
                      Conversion{"text_negative", Value("-40"), -40, -40.0f, true, "-40"},
                      Conversion{"text_empty", Value(""), 0, 0.0f, false, ""},
                      Conversion{"boolean_true", Value(true), 1, 1.0f, true, "true"},
                      Conversion{"boolean_false", Value(false), 0, 0.0f, false, "false"},
                      Conversion{"integer", Value(7), 7, 7.0f, true, "7"},
                      Conversion{"float", Value(1.5f), 1, 1.5f, true, "1.5"},
                      Conversion{"double", Value(0.1), 0, 0.1f, true, "0.1"},
                      Conversion{"null", Value(), 0, 0.0f, false, ""}),
    [](const ::testing::TestParamInfo<Conversion>& info) { return std::string(info.param.label); });

TEST(ValueTest, LargeIntegersKeepTheirWidthUntilAskedForInt) {
    Value big(static_cast<long long>(5000000000LL));
    EXPECT_EQ(big.asInt64(), 5000000000LL);
    EXPECT_EQ(big.asString(), "5000000000");
    // Text is parsed at 64 bits too and does not pass through int on the way.
    EXPECT_EQ(Value("5000000000").asInt64(), 5000000000LL);
}

// One row holds the expected reading in three integer kinds, since a number may fit one and exceed
// another.
struct OutOfRange {
    const char* label;
    Value value;
    long long asInt64;
    int asInt;
    unsigned int asUnsignedInt;
};

class ValueOutOfRangeTest : public ::testing::TestWithParam<OutOfRange> {};

// Casting these to the narrower kind is undefined; they read as the nearest end instead.
TEST_P(ValueOutOfRangeTest, NumbersBeyondAKindsRangeReadAsItsNearestEnd) {
    // Each kind clamps on its own: 5000000000 fits a long long and stays whole, but reads as
    // INT_MAX and UINT_MAX in the narrower kinds. Negative numbers read as 0 when unsigned instead
    // of wrapping round, and NaN, which has no nearest end, reads as 0.
    const OutOfRange& c = GetParam();
    EXPECT_EQ(c.value.asInt64(), c.asInt64);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_EQ(c.value.asUnsignedInt(), c.asUnsignedInt);
}

// In the last row the fraction is cut off towards zero, so -2147483648.9 becomes exactly INT_MIN
// and is still in range.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ValueOutOfRangeTest,
    ::testing::Values(
        OutOfRange{"double_huge", Value(1e20), LLONG_MAX, INT_MAX, UINT_MAX},
        OutOfRange{"double_huge_negative", Value(-1e20), LLONG_MIN, INT_MIN, 0},
        // 2^63 is the first double past long long; -2^63 is its lowest value exactly.
        OutOfRange{"double_two_to_63", Value(9223372036854775808.0), LLONG_MAX, INT_MAX, UINT_MAX},
        OutOfRange{"double_minus_two_to_63", Value(-9223372036854775808.0), LLONG_MIN, INT_MIN, 0},
        OutOfRange{"float_huge", Value(3e38f), LLONG_MAX, INT_MAX, UINT_MAX},
        OutOfRange{"infinity", Value(HUGE_VAL), LLONG_MAX, INT_MAX, UINT_MAX},
        OutOfRange{"nan", Value(std::nan("")), 0, 0, 0},
        OutOfRange{"text_exponent", Value("1e30"), LLONG_MAX, INT_MAX, UINT_MAX},
        OutOfRange{"text_digits", Value("99999999999999999999"), LLONG_MAX, INT_MAX, UINT_MAX},
        OutOfRange{"integer_wide", Value(5000000000LL), 5000000000LL, INT_MAX, UINT_MAX},
        OutOfRange{"integer_wide_negative", Value(-5000000000LL), -5000000000LL, INT_MIN, 0},
        OutOfRange{"integer_negative", Value(-1), -1, -1, 0},
        OutOfRange{"double_in_range", Value(-2147483648.9), -2147483648LL, INT_MIN, 0}),
    [](const ::testing::TestParamInfo<OutOfRange>& info) { return std::string(info.param.label); });

TEST(ValueTest, FiniteDoublesBeyondFloatReadAsTheLargestFloat) {
    EXPECT_EQ(Value(1e300).asFloat(), FLT_MAX);
    EXPECT_EQ(Value(-1e300).asFloat(), -FLT_MAX);
    EXPECT_EQ(Value("1e300").asFloat(), FLT_MAX);
    // Infinity and NaN exist in float and pass through; only finite numbers are held at FLT_MAX.
    EXPECT_TRUE(std::isinf(Value(HUGE_VAL).asFloat()));
    EXPECT_TRUE(std::isnan(Value(std::nan("")).asFloat()));
    // LLONG_MAX has no exact float, and the nearest one is 2^63.
    EXPECT_EQ(Value(static_cast<long long>(LLONG_MAX)).asFloat(), 9223372036854775808.0f);
}

TEST(ValueTest, EqualityNeedsTheSameKindAndContent) {
    EXPECT_EQ(Value(3), Value(3));
    EXPECT_NE(Value(3), Value(4));
    // Both have the text form 3, but comparison converts nothing.
    EXPECT_NE(Value(3), Value("3"));
    EXPECT_EQ(Value(), Value::Null);
    ValueMap a{{"k", Value(ValueVector{Value(1), Value("x")})}};
    ValueMap b = a;
    EXPECT_EQ(Value(a), Value(b));
    // Changes a vector nested inside the copied map, so the comparison has to reach the inner
    // contents to notice.
    b["k"].asValueVector().push_back(Value(2));
    EXPECT_NE(Value(a), Value(b));
}

TEST(ValueTest, CopiesAreDeep) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1)})}});
    Value copy = original;
    // Goes through the copy into a nested vector; with shared storage the original would grow as
    // well.
    copy.asValueMap()["list"].asValueVector().push_back(Value(2));
    copy.asValueMap()["new"] = Value(true);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 1u);
    EXPECT_EQ(original.asValueMap().count("new"), 0u);

    Value assigned;
    assigned = copy;
    // The assigned value keeps both entries, "list" and "new", so assignment copies as deeply as
    // construction does.
    copy.asValueMap().clear();
    EXPECT_EQ(assigned.asValueMap().size(), 2u);

    Value moved = std::move(assigned);
    // Only the target is checked; nothing relies on what the moved-from value still holds.
    EXPECT_EQ(moved.asValueMap().size(), 2u);
}

TEST(ValueTest, ContainersOfAnotherKindReadEmpty) {
    // The value is const, so it cannot turn into a container and each accessor has to return an
    // empty one.
    const Value text("abc");
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_TRUE(text.asValueMap().empty());
    EXPECT_TRUE(text.asIntKeyMap().empty());

    Value fresh;
    // On a null value that is not const, the accessor turns the value into a vector in place, so
    // the element added here is kept.
    fresh.asValueVector().push_back(Value(5));
    EXPECT_EQ(fresh.getType(), Value::Type::VECTOR);
    EXPECT_EQ(fresh.asValueVector().at(0).asInt(), 5);
}

TEST(ValueTest, DescriptionIsStableJsonLikeText) {
    // The keys are given as b, a and come out as a, b. Sorted keys make the text independent of
    // insertion order, so it can be compared directly.
    Value v(ValueMap{{"b", Value(ValueVector{Value(1), Value("two")})}, {"a", Value(true)}});
    EXPECT_EQ(v.getDescription(), "{\"a\":true,\"b\":[1,\"two\"]}");
}

}  // namespace
