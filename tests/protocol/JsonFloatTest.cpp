/*
 * Checks the text of float fields in JSON: a float is written with the fewest digits that identify
 * it as a float, and reading that text gives back the same bits. Listed values cover the known
 * edges, and a sweep covers the rest of the range by sampling.
 */
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include "protocol/FloatText.h"
#include "protocol/JsonRecord.h"

namespace protocol {
namespace {

struct Amount {
    float value = 0;
};
TINDRA_JSON_RECORD(Amount, value);

double ParseDouble(const std::string& text) {
    // from_chars leaves the value untouched when it fails, and NaN equals nothing, so unreadable
    // text fails a comparison even if both sides are unreadable.
    double value = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(JsonFloat, FloatFieldsPrintTheirOwnShortestText) {
    struct Case {
        float value;
        const char* json;
    };
    // Whole values keep JSON's ".0"; very small and large ones use the exponent form nlohmann prints.
    const Case cases[] = {
        {0.1f, "0.1"},
        {12.01f, "12.01"},
        {1.5f, "1.5"},
        {1e-7f, "1e-07"},
        {3.4e38f, "3.4e+38"},
        {-0.0f, "-0.0"},
        {2.0f, "2.0"},
        {0.0f, "0.0"},
        {-3.3f, "-3.3"},
        {1e7f, "10000000.0"},
        {16777216.0f, "16777216.0"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        // Read back through a double and cast, this one would land on its neighbour.
        {7.038531e-26f, "7.038531e-26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string text = ToJsonText(Amount{c.value});
        EXPECT_EQ(text, std::string(R"({"value":)") + c.json + "}");
        float back = FromJsonText<Amount>(text).value;
        // Compares bits because -0.0f == 0.0f holds and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(c.value));
    }
}

TEST(JsonFloat, NumbersBeyondTheFloatRangeAreRejectedAndTinyOnesReadAsZero) {
    JsonProblems problems;
    EXPECT_EQ(FromJsonText<Amount>(R"({"value":3.5e38})", &problems).value, 0.0f);
    EXPECT_EQ(problems, JsonProblems{"value: expected float, got 3.5e+38"});
    // Emptied so that the final check speaks only for the three reads below. 1e-50 lies under the
    // smallest float, about 1.4e-45, and becomes 0 without a problem.
    problems.clear();
    EXPECT_EQ(FromJsonText<Amount>(R"({"value":-3.4028235e38})", &problems).value,
              -std::numeric_limits<float>::max());
    EXPECT_EQ(FromJsonText<Amount>(R"({"value":1e-50})", &problems).value, 0.0f);
    EXPECT_EQ(FromJsonText<Amount>(R"({"value":5})", &problems).value, 5.0f);
    EXPECT_TRUE(problems.empty());
}

TEST(JsonFloat, NonFiniteFloatsAreWrittenAsNull) {
    EXPECT_EQ(ToJsonText(Amount{std::numeric_limits<float>::infinity()}), R"({"value":null})");
    EXPECT_EQ(ToJsonText(Amount{std::nanf("")}), R"({"value":null})");
}

TEST(JsonFloat, SweepOfBitPatternsKeepsShortestDigitsAndRoundTrips) {
    for (uint64_t step = 0; step < (1u << 16); ++step) {
        // Adding 65537 raises both 16-bit halves by one, so the 65536 steps give distinct patterns
        // across all signs and exponents; the cast wraps the sum to 32 bits.
        float value = std::bit_cast<float>(static_cast<uint32_t>(step * 65537u + 12345u));
        // Infinities and NaN are written as null and cannot make the round trip.
        if (!std::isfinite(value)) continue;
        std::string text = ToJsonText(Amount{value});
        // Cuts the 9 characters of {"value": and the closing brace, 10 in all: 13 characters
        // around 0.5 leave 3.
        std::string number = text.substr(9, text.size() - 10);
        // Compared as doubles, so 2 and 2.0 count as equal, but surplus digits such as
        // 0.10000000149 for 0.1 do not.
        ASSERT_EQ(ParseDouble(number), ParseDouble(FloatText(value)))
            << FloatText(value) << " printed " << number;
        ASSERT_EQ(std::bit_cast<uint32_t>(FromJsonText<Amount>(text).value), std::bit_cast<uint32_t>(value))
            << text;
    }
}

}  // namespace
}  // namespace protocol
