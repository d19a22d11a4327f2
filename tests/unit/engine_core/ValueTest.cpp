#include <gtest/gtest.h>

#include "engine/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

struct Conversion {
    const char* label;
    Value value;
    int asInt;
    float asFloat;
    bool asBool;
    std::string asString;
};

class ValueConversionTest : public ::testing::TestWithParam<Conversion> {};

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
    EXPECT_EQ(Value("5000000000").asInt64(), 5000000000LL);
}

TEST(ValueTest, EqualityNeedsTheSameKindAndContent) {
    EXPECT_EQ(Value(3), Value(3));
    EXPECT_NE(Value(3), Value(4));
    EXPECT_NE(Value(3), Value("3"));
    EXPECT_EQ(Value(), Value::Null);
    ValueMap a{{"k", Value(ValueVector{Value(1), Value("x")})}};
    ValueMap b = a;
    EXPECT_EQ(Value(a), Value(b));
    b["k"].asValueVector().push_back(Value(2));
    EXPECT_NE(Value(a), Value(b));
}

TEST(ValueTest, CopiesAreDeep) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1)})}});
    Value copy = original;
    copy.asValueMap()["list"].asValueVector().push_back(Value(2));
    copy.asValueMap()["new"] = Value(true);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 1u);
    EXPECT_EQ(original.asValueMap().count("new"), 0u);

    Value assigned;
    assigned = copy;
    copy.asValueMap().clear();
    EXPECT_EQ(assigned.asValueMap().size(), 2u);

    Value moved = std::move(assigned);
    EXPECT_EQ(moved.asValueMap().size(), 2u);
}

TEST(ValueTest, ContainersOfAnotherKindReadEmpty) {
    const Value text("abc");
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_TRUE(text.asValueMap().empty());
    EXPECT_TRUE(text.asIntKeyMap().empty());

    Value fresh;
    fresh.asValueVector().push_back(Value(5));
    EXPECT_EQ(fresh.getType(), Value::Type::VECTOR);
    EXPECT_EQ(fresh.asValueVector().at(0).asInt(), 5);
}

TEST(ValueTest, DescriptionIsStableJsonLikeText) {
    Value v(ValueMap{{"b", Value(ValueVector{Value(1), Value("two")})}, {"a", Value(true)}});
    EXPECT_EQ(v.getDescription(), "{\"a\":true,\"b\":[1,\"two\"]}");
}

}  // namespace
