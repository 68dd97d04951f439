/*
 * Checks ValueText, which turns one JSON parameter into the text sent and signed for it. Strings
 * come out bare, null becomes empty text, and lists and objects become JSON indented by two
 * spaces.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "protocol/JsonRecord.h"
#include "protocol/ValueText.h"

namespace protocol {
namespace value_text_test {

struct Cell {
    float reward = 0;
    int32_t type = 0;
};
TINDRA_JSON_RECORD(Cell, reward, type);

// Holds a 64-bit negative number, floats whose short form matters, and lists that are filled,
// nested and empty.
struct Request {
    int32_t action = 2;
    int64_t t = -1700000000123;
    float cash = 12.01f;
    float whole = 2.0f;
    std::string name = "a b&c";
    bool flag = true;
    std::vector<int32_t> list{1, 2};
    std::vector<Cell> cells{{0.1f, 1}};
    std::vector<int32_t> none;
};
TINDRA_JSON_RECORD(Request, action, t, cash, whole, name, flag, list, cells, none);

TEST(ValueText, EachParameterKindHasItsText) {
    nlohmann::ordered_json parameters = ToJson(Request{});
    // These three are added by hand because the record has no null, unsigned 64-bit or double
    // member.
    parameters["nothing"] = nullptr;
    parameters["big"] = UINT64_MAX;
    parameters["real"] = 0.25;
    const std::pair<const char*, const char*> cases[] = {
        {"action", "2"},
        {"t", "-1700000000123"},
        {"cash", "12.01"},
        {"whole", "2.0"},
        {"name", "a b&c"},
        {"flag", "true"},
        {"list", "[\n  1,\n  2\n]"},
        {"cells", "[\n  {\n    \"reward\": 0.1,\n    \"type\": 1\n  }\n]"},
        {"none", "[]"},
        {"nothing", ""},
        {"big", "18446744073709551615"},
        {"real", "0.25"},
    };
    for (const auto& [key, text] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ValueText(parameters[key]), text);
    }
}

TEST(ValueText, StringsPassAsTheyAreButNonUtf8InsideAListThrows) {
    // A string at the top is passed through unchecked and unescaped. Inside a list it is written
    // as JSON, where the stray byte is refused.
    EXPECT_EQ(ValueText(nlohmann::ordered_json("\xff\"")), "\xff\"");
    EXPECT_EQ(ValueText(nlohmann::ordered_json::object()), "{}");
    EXPECT_THROW((void)ValueText(nlohmann::ordered_json::array({"\xff"})), ProtocolError);
}

}  // namespace value_text_test
}  // namespace protocol
