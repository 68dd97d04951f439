/*
 * Checks how records mapped with TINDRA_JSON_RECORD turn into JSON and back. Small local records
 * go out through ToJson and ToJsonText and come back through FromJson and FromJsonText, and the
 * results are compared as whole records or exact text. Two kinds of bad input are kept apart: a
 * well-formed value of the wrong type leaves its field alone and adds a line to JsonProblems,
 * while text that cannot be parsed, or a string that is not UTF-8 on writing, throws
 * ProtocolError.
 */
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "protocol/JsonRecord.h"

namespace protocol {
namespace json_record_test {

// The names are deliberately out of alphabetical order: a JSON object that sorts its keys would
// give a, m, z and fail the comparison.
struct Ordered {
    int32_t z = 1;
    int32_t a = 2;
    int32_t m = 3;
};
TINDRA_JSON_RECORD(Ordered, z, a, m);

enum class Kind : int32_t { Coin = 0, Cash = 1 };

struct Prize {
    float reward = 0;
    Kind type = Kind::Coin;
    bool operator==(const Prize&) const = default;
};
TINDRA_JSON_RECORD(Prize, reward, type);

// Holds one member of each supported kind. The defaults 7 and "none" differ from zero and the
// empty string, so a test can tell a field that was left alone from one that was reset.
struct Card {
    int32_t id = 7;
    int64_t stamp = 0;
    bool won = false;
    double rate = 0;
    std::string name = "none";
    Kind kind = Kind::Coin;
    std::vector<int32_t> cells;
    Prize cover;
    std::vector<Prize> prizes;
    std::optional<Prize> bonus;
    bool operator==(const Card&) const = default;
};
TINDRA_JSON_RECORD(Card, id, stamp, won, rate, name, kind, cells, cover, prizes, bonus);

struct Empty {};
TINDRA_JSON_RECORD(Empty);

TEST(JsonRecord, FieldsSerialiseInDeclarationOrderNotByName) {
    EXPECT_EQ(ToJsonText(Ordered{}), R"({"z":1,"a":2,"m":3})");
    EXPECT_EQ(ToJsonText(Empty{}), "{}");
}

TEST(JsonRecord, EveryFieldKindRoundTripsThroughText) {
    Card card{.id = -5,
              .stamp = 1700000000123,
              .won = true,
              .rate = 0.25,
              .name = "Lucky \"7\"",
              .kind = Kind::Cash,
              .cells = {3, 1, 2},
              .cover = {12.01f, Kind::Cash},
              .prizes = {{0.1f, Kind::Coin}, {2.0f, Kind::Cash}},
              .bonus = Prize{1.5f, Kind::Coin}};
    std::string text = ToJsonText(card);
    // Floats must appear in their short form. 12.01f widened to double is about 12.0100002, so
    // writing it as a double would break this text, and 2.0f keeps its ".0".
    EXPECT_EQ(
        text,
        R"({"id":-5,"stamp":1700000000123,"won":true,"rate":0.25,"name":"Lucky \"7\"","kind":1,)"
        R"("cells":[3,1,2],"cover":{"reward":12.01,"type":1},)"
        R"("prizes":[{"reward":0.1,"type":0},{"reward":2.0,"type":1}],"bonus":{"reward":1.5,"type":0}})");
    JsonProblems problems;
    EXPECT_EQ(FromJsonText<Card>(text, &problems), card);
    EXPECT_TRUE(problems.empty());
}

// Adds the cases Card lacks: the limits of the integer widths, optionals inside a list, lists of
// lists, and an optional record without members.
struct Widths {
    uint8_t small = 0;
    uint64_t big = 0;
    int64_t least = 0;
    // An empty optional in a list has no key that could be left out, unlike an empty optional
    // member.
    std::vector<std::optional<int32_t>> gaps;
    std::vector<std::vector<Prize>> rows;
    std::optional<Empty> nothing;
};
TINDRA_JSON_RECORD(Widths, small, big, least, gaps, rows, nothing);

// Compact text is written straight from the record; it must be the very bytes of the record's JSON
// dumped, which the other side and stored rows (a dealt card) were read and written with.
TEST(JsonRecord, CompactTextIsTheDumpOfTheRecordsJsonByteForByte) {
    const float inf = std::numeric_limits<float>::infinity();
    // The first card keeps all defaults. The loops below then add cards that differ from it in one
    // member, so a mismatch points at a single value.
    std::vector<Card> cards(1);
    // Covers negative zero, exponents in both directions and values near the float limit. Infinity
    // and NaN have no JSON number, so both writers must agree on what stands in for them.
    for (float reward : {0.0f, -0.0f, 1e-7f, 100.0f, 12.01f, 0.3f, 1e21f, 3.4e38f, -inf, std::nanf("")})
        cards.emplace_back().cover = {reward, Kind::Cash};
    for (double rate : {0.1, -0.0, 1e-5, 1e15, 1e16, 1.0 / 3.0, 5e-324, 1.7976931348623157e308,
                        std::numeric_limits<double>::quiet_NaN()})
        cards.emplace_back().rate = rate;
    // Covers the short escapes, control characters that have none, the byte 0x7f, and UTF-8
    // sequences of two, three and four bytes.
    for (const char* name : {"", "plain", "quote \" and \\ slash / ", "\b\f\n\r\t", "\x01\x1f\x7f",
                             "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb0", "\"\""})
        cards.emplace_back().name = name;
    // The reference stays valid because no card is added after it; another emplace_back could move
    // the vector's storage and leave it dangling.
    Card& extremes = cards.emplace_back();
    extremes.id = INT32_MIN;
    extremes.stamp = INT64_MAX;
    // No enumerator has this value, but the enum's fixed int32_t type makes the cast well defined.
    extremes.kind = static_cast<Kind>(-3);
    extremes.prizes = {{}, {}};
    extremes.bonus = Prize{};
    for (const Card& card : cards) {
        SCOPED_TRACE(DumpJsonText(ToJson(card)));
        // Compares text and not records, since a card holding NaN would not even equal itself.
        EXPECT_EQ(ToJsonText(card), DumpJsonText(ToJson(card)));
    }
    const Widths widths{.small = 255,
                        .big = UINT64_MAX,
                        .least = INT64_MIN,
                        .gaps = {1, std::nullopt, -2},
                        .rows = {{}, {{0.5f, Kind::Cash}}},
                        .nothing = Empty{}};
    EXPECT_EQ(ToJsonText(widths), DumpJsonText(ToJson(widths)));
    EXPECT_EQ(ToJsonText(Widths{}), DumpJsonText(ToJson(Widths{})));
    // The empty optional drops its key, while empty lists are still written as [].
    EXPECT_EQ(ToJsonText(Widths{}), R"({"small":0,"big":0,"least":0,"gaps":[],"rows":[]})");
}

TEST(JsonRecord, UnknownKeysAreIgnoredAndAbsentKeysKeepTheirValues) {
    JsonProblems problems;
    Card card =
        FromJsonText<Card>(R"({"extra":{"deep":[1]},"ID":9,"stamp":5,"cover":{"bogus":1}})", &problems);
    EXPECT_EQ(card.id, 7);  // "ID" is not "id"
    EXPECT_EQ(card.stamp, 5);
    EXPECT_EQ(card.name, "none");
    EXPECT_EQ(card.cover, Prize{});
    EXPECT_FALSE(card.bonus.has_value());
    EXPECT_TRUE(problems.empty());

    // FromJson fills a record that already exists: id goes from 7 to 1 because its key is present,
    // and name survives because its key is not.
    Card existing;
    existing.name = "kept";
    FromJson(ParseJsonText(R"({"id":1})"), existing);
    EXPECT_EQ(existing.id, 1);
    EXPECT_EQ(existing.name, "kept");
}

TEST(JsonRecord, EnumsTravelAsTheirNumbersAndAnyNumberOfTheTypeIsKept) {
    EXPECT_EQ(ToJson(Prize{0, Kind::Cash})["type"], 1);
    EXPECT_EQ(FromJsonText<Prize>(R"({"type":1})").type, Kind::Cash);
    // 99 and -3 match no enumerator, yet they must come back unchanged instead of being clamped or
    // replaced by the default.
    EXPECT_EQ(static_cast<int32_t>(FromJsonText<Prize>(R"({"type":99})").type), 99);
    EXPECT_EQ(static_cast<int32_t>(FromJsonText<Prize>(R"({"type":-3})").type), -3);
}

TEST(JsonRecord, EmptyOptionalLeavesItsKeyOutAndNullClearsIt) {
    Card card;
    EXPECT_FALSE(ToJson(card).contains("bonus"));
    // The optional is filled first, so the null has to clear it. For a plain member such as id,
    // null counts as a wrong type instead.
    card.bonus = Prize{};
    FromJson(ParseJsonText(R"({"bonus":null})"), card);
    EXPECT_FALSE(card.bonus.has_value());
}

// The problem text is matched in full: the path of the field, the expected type, then what was
// found. Numbers are shown by value and other values by type name.
struct WrongType {
    const char* text;
    const char* problem;
};

TEST(JsonRecord, WrongTypedValuesKeepTheFieldAndNameItInTheProblems) {
    // Some rows fail on range and not on type: 3000000000 is above the int32 maximum of
    // 2147483647, 18446744073709551615 is above the int64 maximum, and 1e39 fits a double but not
    // a float. An enum reports the int32 it travels as.
    const WrongType cases[] = {
        {R"({"id":"12"})", "id: expected int32, got string"},
        {R"({"id":null})", "id: expected int32, got null"},
        {R"({"id":2.5})", "id: expected int32, got 2.5"},
        {R"({"id":3000000000})", "id: expected int32, got 3000000000"},
        {R"({"id":true})", "id: expected int32, got boolean"},
        {R"({"stamp":18446744073709551615})", "stamp: expected int64, got 18446744073709551615"},
        {R"({"won":1})", "won: expected boolean, got 1"},
        {R"({"rate":"0.5"})", "rate: expected number, got string"},
        {R"({"name":{}})", "name: expected string, got object"},
        {R"({"kind":"Cash"})", "kind: expected int32, got string"},
        {R"({"cells":5})", "cells: expected array, got 5"},
        {R"({"cover":[]})", "cover: expected object, got array"},
        {R"({"cover":{"reward":1e39}})", "cover.reward: expected float, got 1e+39"},
        {R"({"bonus":"yes"})", "bonus: expected object, got string"},
    };
    for (const WrongType& c : cases) {
        SCOPED_TRACE(c.text);
        JsonProblems problems;
        // Equality with Card{} means a refused id stays 7 and does not turn into 0.
        EXPECT_EQ(FromJsonText<Card>(c.text, &problems), Card{});
        EXPECT_EQ(problems, JsonProblems{c.problem});
    }
}

TEST(JsonRecord, WrongTypedListElementsStayInPlaceAsDefaults) {
    JsonProblems problems;
    Card card = FromJsonText<Card>(
        R"({"cells":[1,"x",3],"prizes":[{"reward":1},7,{"type":"?","reward":2}],"id":4})", &problems);
    // The bad element becomes 0 and keeps its place. Dropping it would move 3 from index 2 to
    // index 1.
    EXPECT_EQ(card.cells, (std::vector<int32_t>{1, 0, 3}));
    // In the last prize only type is refused, so its reward of 2 is still read. The id that
    // follows the lists is read too.
    EXPECT_EQ(card.prizes, (std::vector<Prize>{{1, Kind::Coin}, {}, {2, Kind::Coin}}));
    EXPECT_EQ(card.id, 4);
    EXPECT_EQ(problems,
              (JsonProblems{"cells[1]: expected int32, got string", "prizes[1]: expected object, got 7",
                            "prizes[2].type: expected int32, got string"}));
}

TEST(JsonRecord, TextThatIsNotAnObjectGivesADefaultRecordAndAProblem) {
    JsonProblems problems;
    EXPECT_EQ(FromJsonText<Card>("[1,2]", &problems), Card{});
    // The fault lies with the whole text, so the problem has no field path in front.
    EXPECT_EQ(problems, JsonProblems{"expected object, got array"});
    EXPECT_EQ(FromJsonText<Card>("null"), Card{});
}

TEST(JsonRecord, MalformedTextThrowsProtocolErrorNamingTheFault) {
    // The bad byte comes after 5000 letters, so a message that quoted the string read so far would
    // break both the length limit and the "aaaa" check below.
    const std::string longBadString = "{\"name\":\"" + std::string(5000, 'a') + "\xff\"}";
    const std::pair<std::string, const char*> cases[] = {
        {"", "column 1: syntax error while parsing value - unexpected end of input"},
        {"{", "unexpected end of input"},
        {R"({"id":})", "unexpected '}'"},
        {"nul", "invalid literal"},
        {"[1,]", "unexpected ']'"},
        {R"({"id":1} x)", "expected end of input"},
        {R"({"id":1e400})", "number overflow parsing '1e400'"},
        {"{\"name\":\"\xff\"}", "ill-formed UTF-8 byte"},
        {longBadString, "ill-formed UTF-8 byte"},
        {R"({"token":"0123456789abcdef)", "missing closing quote"},
    };
    for (const auto& [text, fault] : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        try {
            (void)FromJsonText<Card>(text);
            ADD_FAILURE() << "no ProtocolError";
        } catch (const ProtocolError& error) {
            std::string message = error.what();
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            EXPECT_EQ(message.rfind("malformed JSON text: ", 0), 0u) << message;
            EXPECT_NE(message.find(fault), std::string::npos) << message;
            EXPECT_LT(message.size(), 200u);
            // The text itself is never quoted: in a cut answer it may be an access token.
            EXPECT_EQ(message.find("aaaa"), std::string::npos) << message;
            EXPECT_EQ(message.find("0123456789abcdef"), std::string::npos) << message;
        }
    }
}

TEST(JsonRecord, TextNestedDeeperThan64LevelsIsRefusedWithoutCrashingEvenAHundredThousandDeep) {
    const std::pair<std::size_t, bool> cases[] = {{64, true}, {65, false}, {100000, false}};
    for (const auto& [depth, accepted] : cases) {
        SCOPED_TRACE(depth);
        // The brackets balance, which leaves depth as the only possible reason for refusal.
        const std::string text = std::string(depth, '[') + std::string(depth, ']');
        if (accepted) {
            EXPECT_NO_THROW((void)ParseJsonText(text));
            continue;
        }
        try {
            (void)ParseJsonText(text);
            ADD_FAILURE() << "no ProtocolError";
        } catch (const ProtocolError& error) {
            EXPECT_STREQ(error.what(), "refused JSON text: JSON nested deeper than 64 levels");
        }
    }
    // Objects count as arrays do, and the refusal comes at once, before the rest of the text is read.
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    EXPECT_THROW((void)FromJsonText<Card>(objects), ProtocolError);
}

TEST(JsonRecord, WritingTextThatIsNotUtf8ThrowsProtocolError) {
    Card card;
    // 0xC3 opens a two-byte UTF-8 sequence that never ends. Building the JSON value does not look
    // at the bytes, so the fault appears only when text is written.
    card.name = "\xc3";
    EXPECT_NO_THROW((void)ToJson(card));
    EXPECT_THROW((void)ToJsonText(card), ProtocolError);
}

}  // namespace json_record_test
}  // namespace protocol
