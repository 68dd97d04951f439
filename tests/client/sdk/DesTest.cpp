#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "client/sdk/BrennUtils.h"

namespace tindra {
namespace {

constexpr const char* kKey = "k3y-8chr";

TEST(DesTest, MatchesCipherTextsMadeIndependentlyWithTheOpensslCommandLine) {
    // openssl enc -des-cbc -provider legacy -provider default -K <hex of key> -iv <hex of key>,
    // then the upper-case hex of the output, then Base64 of that hex text.
    struct Case {
        const char* plain;
        const char* code;
    };
    const Case cases[] = {
        {"Tindra DES check",
         "REI0Mjc1OTg3QkVBRUNDRDQ3RUUzRDEwQTdGODhFODA3RUJCMDNBOUM3NDQ0NzFE"},  // a whole block pads a full
                                                                               // one
        {"h\xC3\xA9llo", "Q0I0QzUwNjgwMjQyRUI3NQ=="},                          // UTF-8 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(BrennUtils::DESEnCode(c.plain, kKey), c.code);
        EXPECT_EQ(BrennUtils::DESDeCode(c.code, kKey), c.plain);
    }
}

TEST(DesTest, RoundTripsTextsOfEveryPaddingLength) {
    std::string text;
    for (int length = 0; length <= 17; ++length) {
        SCOPED_TRACE(length);
        const std::string code = BrennUtils::DESEnCode(text, kKey);
        EXPECT_EQ(BrennUtils::DESDeCode(code, kKey), text);
        text.push_back(static_cast<char>('a' + length));
    }
}

TEST(DesTest, RefusesKeysThatAreNotEightBytesWithAClearError) {
    for (const char* key : {"", "1234567", "123456789", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}) {
        SCOPED_TRACE(key);
        try {
            (void)BrennUtils::DESEnCode("text", key);
            ADD_FAILURE() << "no error for the key";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("DES key must be exactly 8 bytes"), std::string::npos);
        }
        EXPECT_THROW((void)BrennUtils::DESDeCode("REI0", key), std::invalid_argument);
    }
}

TEST(DesTest, DecodingTextThatIsNotItsFormatFailsWithAnErrorInsteadOfGarbage) {
    const char* bad[] = {
        "",              // no cipher block at all
        "not base64!",   // not Base64
        "QUJD",          // Base64 of "ABC": odd hex length
        "WlpaWg==",      // Base64 of "ZZZZ": not hex
        "QUJDREVGMDE=",  // Base64 of "ABCDEF01": 4 bytes, not a whole block
    };
    for (const char* code : bad) {
        SCOPED_TRACE(code);
        EXPECT_THROW((void)BrennUtils::DESDeCode(code, kKey), std::invalid_argument);
    }
    // The right format under another key: the padding check fails for this text.
    EXPECT_THROW((void)BrennUtils::DESDeCode(
                     "REI0Mjc1OTg3QkVBRUNDRDQ3RUUzRDEwQTdGODhFODA3RUJCMDNBOUM3NDQ0NzFE", "other-k8"),
                 std::invalid_argument);
}

}  // namespace
}  // namespace tindra
