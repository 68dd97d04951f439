/*
 * Checks the coding of server answers in both directions: EncodeServerResponse writes the Base64
 * of the JSON text back to front, and DncodeServerResponse reverses that and also demands valid
 * UTF-8. Fixed samples pin the format, round trips cover the lengths, and bad bodies must throw
 * ProtocolError.
 */
#include <gtest/gtest.h>
#include <string>

#include "protocol/ProtocolError.h"
#include "protocol/ResponseCoding.h"

namespace protocol {
namespace {

TEST(ResponseCoding, AnswersAreBase64WrittenBackwards) {
    // The Base64 of "{}" is "e30=", which reads "=03e" backwards, so padding comes first.
    EXPECT_EQ(EncodeServerResponse("{}"), "=03e");
    EXPECT_EQ(EncodeServerResponse(R"({"msg":"Grüße 🎉"})"), "==QfikojfCPIl95w8OscHJiOic2ctJye");
    EXPECT_EQ(DncodeServerResponse("==QfikojfCPIl95w8OscHJiOic2ctJye"), R"({"msg":"Grüße 🎉"})");
}

TEST(ResponseCoding, DecodingUndoesEncodingForEveryPaddingLength) {
    // One byte needs two padding characters, two bytes need one, and empty text needs none.
    const std::string cases[] = {
        "",
        "{",
        "{}",
        R"({"code":0})",
        R"({"code":0,"t":1700000000,"msg":"Grüße, 世界 🎉","data":{"list":[1,2]}})",
        std::string(3000, 'x') + "é",
    };
    for (const std::string& json : cases) {
        SCOPED_TRACE(json.substr(0, 20));
        EXPECT_EQ(DncodeServerResponse(EncodeServerResponse(json)), json);
    }
}

TEST(ResponseCoding, BodiesThatAreNotReversedBase64OrNotUtf8Throw) {
    // The rows that call EncodeServerResponse are correct reversed Base64, so only the UTF-8 check
    // can refuse them.
    const std::pair<const char*, std::string> cases[] = {
        {"not Base64 at all", "<html>502 Bad Gateway</html>"},
        {"Base64 read forwards", "e30="},
        {"length not a multiple of four", "03e"},
        {"padding in the middle", "3=0e"},
        {"three padding characters", "===e"},
        {"only padding", "===="},
        {"line break", "=03e\n"},
        {"URL-safe alphabet", "-_-_"},
        {"non-ASCII", "\xc3\xa9\xc3\xa9"},
        {"invalid byte", EncodeServerResponse("{\xff}")},
        {"truncated sequence", EncodeServerResponse("\xe2\x82")},
        {"overlong form", EncodeServerResponse("\xc0\xaf")},
        {"surrogate", EncodeServerResponse("\xed\xa0\x80")},
        {"beyond U+10FFFF", EncodeServerResponse("\xf4\x90\x80\x80")},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW((void)DncodeServerResponse(body), ProtocolError);
    }
}

}  // namespace
}  // namespace protocol
