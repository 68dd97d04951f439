/*
 * Checks that EncodeForm turns a list of name and value pairs into a URL-encoded form body,
 * comparing the whole text for each row of a table.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/net/FormEncoder.h"

namespace engine {
namespace {

struct FormCase {
    const char* what;
    FormFields fields;
    std::string encoded;
};

TEST(EncodeForm, WritesFieldsInOrderAndEscapesEveryByteOutsideTheKeptSet) {
    // A space becomes "+" and a real plus sign becomes "%2B", so the two stay distinct after
    // decoding. The NUL row passes its length of 3 explicitly, because a string built from the
    // bare literal would end at the NUL.
    const FormCase cases[] = {
        {"no fields", {}, ""},
        {"order is kept, not sorted",
         {{"type", "2"}, {"t", "1700000000"}, {"digest", "ab"}},
         "type=2&t=1700000000&digest=ab"},
        {"separators and escapes inside values", {{"q", "a&b=c+d e%f"}}, "q=a%26b%3Dc%2Bd+e%25f"},
        {"the kept punctuation", {{"k", "*-._~!'()"}}, "k=*-._%7E%21%27%28%29"},
        {"names are escaped too", {{"a b&c", "x"}}, "a+b%26c=x"},
        {"empty names and values", {{"", ""}, {"token", ""}}, "=&token="},
        {"UTF-8 bytes, upper-case hex",
         {{"name", "J\xC3\xB6rg \xF0\x9F\x98\x80"}},
         "name=J%C3%B6rg+%F0%9F%98%80"},
        {"a NUL byte", {{"z", std::string("a\0b", 3)}}, "z=a%00b"},
        {"a list value in indented JSON", {{"ids", "[\n  1,\n  2\n]"}}, "ids=%5B%0A++1%2C%0A++2%0A%5D"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(EncodeForm(test.fields), test.encoded);
    }
}

}  // namespace
}  // namespace engine
