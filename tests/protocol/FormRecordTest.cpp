/*
 * Checks how a record is read out of form fields, where each value arrives as text whatever type
 * its member has. The tests hand FromForm a list of name and text pairs, then compare the whole
 * Request it returns, along with the JsonProblems list it fills for text it could not use. A
 * refused field costs only itself: it keeps its default and the read goes on. The last test runs
 * the full circle, from a record through ToJson and CreateForm back to an equal record.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "protocol/FormRecord.h"
#include "protocol/Signing.h"

namespace protocol {
namespace form_record_test {

enum class Kind : int32_t { Coin = 0, Cash = 1 };

struct Prize {
    float reward = 0;
    Kind type = Kind::Coin;
    bool operator==(const Prize&) const = default;
};
TINDRA_JSON_RECORD(Prize, reward, type);

struct Request {
    // Not zero, so that a kept default can be told from text read as nothing: an empty "count" has
    // to leave 1 here, not 0. The "none" of code serves the same end.
    int32_t count = 1;
    int64_t stamp = 0;
    uint32_t level = 0;
    float ratio = 0;
    double rate = 0;
    bool flag = false;
    Kind kind = Kind::Coin;
    std::string code = "none";
    std::vector<int32_t> list;
    Prize prize;
    std::optional<int32_t> bonus;
    // Compares every member, so a member added later is covered by the whole-record checks below.
    // Floats must match exactly, with no tolerance.
    bool operator==(const Request&) const = default;
};
TINDRA_JSON_RECORD(Request, count, stamp, level, ratio, rate, flag, kind, code, list, prize, bonus);

TEST(FormRecord, EachFieldKindReadsItsText) {
    JsonProblems problems;
    // The values sit where a narrower or looser read would show: 4102444800000 needs 64 bits,
    // 4000000000 fits uint32 but not int32, the enum arrives as its number, and "123456" must stay
    // a string. The list and the prize are JSON text inside a form value, line breaks included.
    Request request = FromForm<Request>({{"count", "-12"},
                                         {"stamp", "4102444800000"},
                                         {"level", "4000000000"},
                                         {"ratio", "0.5"},
                                         {"rate", "-1e-07"},
                                         {"flag", "true"},
                                         {"kind", "1"},
                                         {"code", "123456"},
                                         {"list", "[\n  1,\n  2\n]"},
                                         {"prize", R"({"reward":1.5,"type":1})"},
                                         {"bonus", "3"}},
                                        &problems);
    EXPECT_EQ(request, (Request{.count = -12,
                                .stamp = 4102444800000,
                                .level = 4000000000u,
                                .ratio = 0.5f,
                                .rate = -1e-7,
                                .flag = true,
                                .kind = Kind::Cash,
                                .code = "123456",
                                .list = {1, 2},
                                .prize = {1.5f, Kind::Cash},
                                .bonus = 3}));
    // The streamed front() is evaluated only when the check fails, so it is never called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(FormRecord, TextThatDoesNotFitItsFieldKeepsTheDefaultAndNamesTheField) {
    // Text passes two gates, and the message tells which one refused it. "3000000000" is a decimal
    // integer but exceeds int32's 2147483647, so the number itself is named;
    // "99999999999999999999" does not fit 64 bits either and counts as other text. Likewise "1e39"
    // fits a double but not a float, while "1e400" overflows the double.
    const std::pair<FormFields, const char*> cases[] = {
        {{{"count", "12.5"}}, "count: expected decimal integer, got other text"},
        {{{"count", "1e3"}}, "count: expected decimal integer, got other text"},
        {{{"count", "+5"}}, "count: expected decimal integer, got other text"},
        {{{"count", " 5"}}, "count: expected decimal integer, got other text"},
        {{{"count", ""}}, "count: expected decimal integer, got other text"},
        {{{"count", "0x10"}}, "count: expected decimal integer, got other text"},
        {{{"count", "3000000000"}}, "count: expected int32, got 3000000000"},
        {{{"count", "99999999999999999999"}}, "count: expected decimal integer, got other text"},
        {{{"level", "-1"}}, "level: expected uint32, got -1"},
        {{{"kind", "Cash"}}, "kind: expected decimal integer, got other text"},
        {{{"ratio", "nan"}}, "ratio: expected decimal number, got other text"},
        {{{"ratio", "-inf"}}, "ratio: expected decimal number, got other text"},
        {{{"ratio", ".5"}}, "ratio: expected decimal number, got other text"},
        {{{"ratio", "0.5f"}}, "ratio: expected decimal number, got other text"},
        {{{"ratio", "1e39"}}, "ratio: expected float, got 1e+39"},
        {{{"rate", "1e400"}}, "rate: expected decimal number, got other text"},
        {{{"flag", "1"}}, "flag: expected true or false, got other text"},
        {{{"list", "[1,"}}, "list: expected JSON text, got other text"},
        {{{"list", "5"}}, "list: expected array, got 5"},
        {{{"prize", R"({"reward":"x"})"}}, "prize.reward: expected number, got string"},
        {{{"bonus", "two"}}, "bonus: expected decimal integer, got other text"},
    };
    for (const auto& [fields, problem] : cases) {
        SCOPED_TRACE(fields[0].first + "=" + fields[0].second);
        JsonProblems problems;
        // Each case sets one field, so a refusal must leave a Request equal to an untouched one.
        // For bonus that means still empty, not holding 0.
        EXPECT_EQ(FromForm<Request>(fields, &problems), Request{});
        // Compares the whole list, so a second problem for the same field would fail too.
        EXPECT_EQ(problems, JsonProblems{problem});
    }
}

TEST(FormRecord, UnknownFieldsAreIgnoredAndTheFirstOfRepeatedNamesCounts) {
    JsonProblems problems;
    // Names match by exact case: "COUNT" is just another unknown name, and the 7 of the first
    // "count" stands against the later 8.
    Request request = FromForm<Request>({{"t", "1700000000"},
                                         {"digest", "x"},
                                         {"COUNT", "5"},
                                         {"count", "7"},
                                         {"count", "8"},
                                         {"reward", "9"},
                                         {"prize", R"({"type":1})"}},
                                        &problems);
    EXPECT_EQ(request.count, 7);
    // The record inside a field's JSON reads that JSON, not the form's top-level fields.
    EXPECT_EQ(request.prize, (Prize{0, Kind::Cash}));
    // Neither unknown names nor the repeated "count" are reported as problems.
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(FromForm<Request>({}), Request{});
}

TEST(FormRecord, ServerReadsBackTheRecordTheClientSigned) {
    // The ratio and the prize's 12.01f come back equal only if their text keeps the exact float. A
    // bonus of 0 must return as a held 0, not as an empty optional.
    Request sent{.count = -3,
                 .stamp = -1700000000123,
                 .level = 7,
                 .ratio = 1e-7f,
                 .rate = 12.25,
                 .flag = true,
                 .kind = Kind::Cash,
                 .code = "007 & 8=9",
                 .list = {3, -1},
                 .prize = {12.01f, Kind::Cash},
                 .bonus = 0};
    JsonProblems problems;
    // CreateForm ends the form with a digest field that Request does not declare, and FromForm has
    // to pass over it without a problem.
    EXPECT_EQ(FromForm<Request>(CreateForm(ToJson(sent), "d"), &problems), sent);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace form_record_test
}  // namespace protocol
