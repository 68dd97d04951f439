/*
 * Table-driven checks of how a JSON value becomes a typed component field. Each row's text is
 * parsed, handed to FieldValue<V>::Read with a context that finds nothing, and judged by the error
 * text that comes back and by what the field holds afterwards. An empty error means the field took
 * the expected value; any other text must match exactly and leave the field at its starting value.
 */
#include <gtest/gtest.h>

#include "engine/assets/FieldValue.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Lookups that find nothing, so a well-formed path runs through to its "no node" or "no sprite"
// error without a scene or asset files.
class NoNodes final : public FieldContext {
public:
    GameObject* FindNode(std::string_view) const override { return nullptr; }
    std::shared_ptr<const Sprite> LoadSprite(std::string_view) const override { return nullptr; }
    std::shared_ptr<const Texture> LoadTexture(std::string_view) const override { return nullptr; }
};

template <typename V>
std::string Read(const char* json, V& out) {
    // Json::parse throws on malformed text, so a row must be valid JSON even when its value is of
    // the wrong kind.
    return FieldValue<V>::Read(Json::parse(json), NoNodes{}, out);
}

TEST(FieldValue, GoodValuesConvertAndBadOnesSayWhatWasExpectedAndLeaveTheFieldAlone) {
    struct Case {
        const char* json;
        std::string error;  // "" when the value converts
    };
    auto check = [](auto initial, auto expected, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            // A fresh copy per row keeps one row's result from reaching the next.
            auto value = initial;
            std::string error = Read(c.json, value);
            EXPECT_EQ(error, c.error) << c.json;
            if (c.error.empty())
                EXPECT_EQ(value, expected) << c.json;
            else
                EXPECT_EQ(value, initial) << c.json << " must not change the field";
        }
    };
    check(false, true, {{"true", ""}, {"1", "expects true or false, got the number 1"}});
    // 4294967296 is 2^32: a whole number, so it passes the type check and fails on range instead.
    check(7, -3,
          {{"-3", ""},
           {"2.5", "expects an integer, got the number 2.5"},
           {"4294967296", "integer out of range"},
           {"\"3\"", "expects an integer, got the string \"3\""}});
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38.
    check(1.0f, 2.0f,
          {{"2", ""}, {"2.0", ""}, {"1e300", "number out of range"}, {"null", "expects a number, got null"}});
    check(Vector2{9, 9}, Vector2{1.5f, -2},
          {{"[1.5, -2]", ""},
           {R"({"x": 1.5, "y": -2})", ""},
           {"[1]", "expects [x, y], got an array"},
           {"[1, \"a\"]", "[x, y]: expects a number, got the string \"a\""}});
    // Six digits leave alpha at 1, and the leading # may be left out.
    check(Color::Black(), Color{1, 0, 0, 1},
          {{"\"#FF0000\"", ""},
           {"\"FF0000FF\"", ""},
           {"\"#F00\"", R"(expects a colour "#RRGGBB" or "#RRGGBBAA", got the string "#F00")"}});
    // In [1, true] the first element is good, yet the field must still hold {5}: no half-read list
    // may show.
    check(std::vector<int>{5}, std::vector<int>{1, 2},
          {{"[1, 2]", ""},
           {"[1, true]", "element 1: expects an integer, got a boolean"},
           {"3", "expects an array, got the number 3"}});
    check(
        Handle<GameObject>{}, Handle<GameObject>{},
        {{"null", ""}, {"\"a/b\"", "no node at path 'a/b'"}, {"5", "expects a node path, got the number 5"}});
    check(std::shared_ptr<const Sprite>{}, std::shared_ptr<const Sprite>{},
          {{"null", ""}, {"\"Atlas/none\"", "no sprite at 'Atlas/none'"}});
}

}  // namespace
}  // namespace engine
