/*
 * Checks how request parameters are signed. CreateToken hashes the parameter values in name order
 * followed by the salt, CreateForm lists the parameters in their own order with the digest at the
 * end, and DigestOfForm computes the digest again from a received form. The two sides must agree
 * whatever order the fields arrive in, so the tests keep form order and digest order clearly
 * apart.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/JsonRecord.h"
#include "protocol/Signing.h"

namespace protocol {
namespace {

constexpr std::string_view kSalt = "0123456789abcdef0123456789ABCDEF";

struct NoFields {};
TINDRA_JSON_RECORD(NoFields);

struct TypeRequest {
    int32_t type = 2;
};
TINDRA_JSON_RECORD(TypeRequest, type);

// The members are not in name order: the form keeps zeta, alpha, mid, while the digest takes alpha
// first and zeta last.
struct Mixed {
    int32_t zeta = -1;
    std::string alpha = "a b";
    std::vector<int32_t> mid{1, 2};
};
TINDRA_JSON_RECORD(Mixed, zeta, alpha, mid);

// The parameter object the request channel builds: record fields, then the common fields.
template <class Record>
nlohmann::ordered_json Parameters(const Record& record, std::string_view token) {
    // ordered_json keeps insertion order, so the record's fields stay ahead of the common fields
    // added below.
    nlohmann::ordered_json parameters = ToJson(record);
    parameters["t"] = int64_t{1700000000};
    // An empty token adds no key at all, so it is missing from the form as well as from the digest
    // input.
    if (!token.empty()) parameters["token"] = token;
    parameters["version_code"] = 7;
    parameters["test"] = 0;
    return parameters;
}

std::vector<std::string> Names(const FormFields& fields) {
    std::vector<std::string> names;
    for (const auto& [name, value] : fields) names.push_back(name);
    return names;
}

using NameList = std::vector<std::string>;

TEST(Signing, Md5HashIsLowerCaseHexOfTheUtf8Bytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"Grüße, 世界 🎉", "ba3fc94507b33514dbbec9f41dba716c"},
    };
    for (const auto& [input, hash] : cases) EXPECT_EQ(GetMd5Hash(input), hash) << input;
}

TEST(Signing, FormCarriesRecordFieldsInOrderThenCommonFieldsWhileTheDigestSortsByName) {
    struct Case {
        const char* name;
        nlohmann::ordered_json parameters;
        NameList formNames;
        // The parameter values joined in name order, without names or separators and without the
        // salt.
        std::string digestInput;
    };
    // With a token the sorted names are t, test, token, type, version_code, which gives
    // 1700000000, 0, tok, 2, 7. The form keeps type first, as the record does.
    const Case cases[] = {
        {"no fields, no token",
         Parameters(NoFields{}, ""),
         {"t", "version_code", "test", "digest"},
         "1700000000"
         "0"
         "7"},
        {"empty token leaves the field out",
         Parameters(TypeRequest{}, ""),
         {"type", "t", "version_code", "test", "digest"},
         "1700000000"
         "0"
         "2"
         "7"},
        {"token sorts between test and type",
         Parameters(TypeRequest{}, "tok"),
         {"type", "t", "token", "version_code", "test", "digest"},
         "1700000000"
         "0"
         "tok"
         "2"
         "7"},
        {"record order is kept in the form only",
         Parameters(Mixed{}, ""),
         {"zeta", "alpha", "mid", "t", "version_code", "test", "digest"},
         "a b"
         "[\n  1,\n  2\n]"
         "1700000000"
         "0"
         "7"
         "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string digest = CreateToken(c.parameters, kSalt);
        // The salt goes after the last value, so putting it in front would give another digest.
        EXPECT_EQ(digest, GetMd5Hash(c.digestInput + std::string(kSalt)));
        FormFields form = CreateForm(c.parameters, digest);
        EXPECT_EQ(Names(form), c.formNames);
        EXPECT_EQ(form.back().second, digest);
    }
}

TEST(Signing, FormValuesAreTheValueTextOfEachParameter) {
    FormFields form = CreateForm(Parameters(Mixed{}, "tok"), "d");
    EXPECT_EQ(form, (FormFields{{"zeta", "-1"},
                                {"alpha", "a b"},
                                {"mid", "[\n  1,\n  2\n]"},
                                {"t", "1700000000"},
                                {"token", "tok"},
                                {"version_code", "7"},
                                {"test", "0"},
                                {"digest", "d"}}));
}

TEST(Signing, ServerDigestOfAClientFormMatchesTheClientDigestAndCatchesChanges) {
    nlohmann::ordered_json parameters = Parameters(Mixed{}, "tok");
    std::string digest = CreateToken(parameters, kSalt);
    FormFields form = CreateForm(parameters, digest);
    EXPECT_EQ(DigestOfForm(form, kSalt), digest);

    // Reversing the form also moves the digest field to the front. The result must not change, so
    // the digest field has to be left out by name and not by position.
    FormFields reordered(form.rbegin(), form.rend());
    EXPECT_EQ(DigestOfForm(reordered, kSalt), digest);

    FormFields changed = form;
    // The first field is zeta, so this turns its -1 into -2.
    changed[0].second = "-2";
    EXPECT_NE(DigestOfForm(changed, kSalt), digest);
    EXPECT_NE(DigestOfForm(form, "another salt"), digest);
}

TEST(Signing, ServerDigestKeepsRepeatedNamesInTheOrderReceived) {
    // Sorting puts both a values before b, giving "xy2", and the digest field's own value is not
    // hashed.
    EXPECT_EQ(DigestOfForm({{"b", "2"}, {"a", "x"}, {"a", "y"}, {"digest", "?"}}, kSalt),
              GetMd5Hash("xy2" + std::string(kSalt)));
    // y stays ahead of x, so the sort must compare names only and be stable. Sorting by value as
    // well would give "xy".
    EXPECT_EQ(DigestOfForm({{"a", "y"}, {"a", "x"}}, kSalt), GetMd5Hash("yx" + std::string(kSalt)));
}

TEST(Signing, ParametersMustBeAnObjectAndNullCountsAsEmpty) {
    // Null brings no values, so the salt alone is hashed.
    EXPECT_EQ(CreateToken(nullptr, kSalt), GetMd5Hash(kSalt));
    EXPECT_EQ(CreateForm(nullptr, "d"), (FormFields{{"digest", "d"}}));
    EXPECT_THROW((void)CreateToken(nlohmann::ordered_json::array({1}), kSalt), ProtocolError);
    EXPECT_THROW((void)CreateForm(nlohmann::ordered_json(5), "d"), ProtocolError);
}

}  // namespace
}  // namespace protocol
