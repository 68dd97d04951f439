/*
 * Checks how settings are put together from defaults, the tindra.json file in the data folder and
 * command line flags, with later sources winning. It also covers the salt and the offer wall
 * secret, which are generated when absent and saved for the next run. Bad file contents are logged
 * and replaced by defaults while the file stays untouched, whereas bad flags end the start with a
 * SettingsExit. Tests use temporary folders, and most go through ParseOk, which reports an
 * unexpected exit as a failure.
 */
#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/core/Settings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace tindra {
namespace {

using engine::LogType;
using engine::testing::LogCapture;
using engine::testing::ReadFile;
using engine::testing::TempFolder;
using engine::testing::WriteFile;

// Puts a program name in front, since argument lists start with one, and passes pointers into the
// strings of args. The pointers are taken after the insertion, which could move the strings, and
// args lives until the parser has returned.
std::variant<Settings, SettingsExit> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tindra");
    std::vector<const char*> argv;
    for (const auto& arg : args) argv.push_back(arg.c_str());
    return ParseSettings(static_cast<int>(argv.size()), argv.data());
}

// An unexpected exit is recorded as a failure with its message, and default settings are returned
// so that the test can run on without reading the wrong variant member.
Settings ParseOk(std::vector<std::string> args) {
    auto result = Parse(std::move(args));
    if (auto* exit = std::get_if<SettingsExit>(&result)) ADD_FAILURE() << exit->message;
    return std::holds_alternative<Settings>(result) ? std::get<Settings>(result) : Settings{};
}

class SettingsTest : public ::testing::Test {
protected:
    // Keeps a run that was expected to stop at the flags from writing into the real home folder.
    void SetUp() override { ::setenv("XDG_DATA_HOME", (m_Data / "xdg").c_str(), 1); }

    TempFolder m_Data;
    // Built from m_Data, so it must stay declared after it.
    std::filesystem::path m_File = m_Data / "tindra.json";
};

TEST_F(SettingsTest, ContractFlagNamesParse) {
    // This folder does not exist yet; the parser has to create it, which is checked below.
    const auto dataDir = m_Data / "chosen";
    const auto settings = ParseOk({"--data-dir",   dataDir.string(),
                                   "--server-url", "http://127.0.0.1:9000/v",
                                   "--time-url",   "http://127.0.0.1:9001/v1/now",
                                   "--salt",       "abcdefghijABCDEFGHIJ0123456789xy",
                                   "--sdk",        "placeholder",
                                   "--country",    "SE",
                                   "--channel",    "store",
                                   "--frames",     "120",
                                   "--seconds",    "2.5",
                                   "--screenshot", "/tmp/shot.png",
                                   "--assets-dir", "/opt/game/assets",
                                   "--assets-url", "http://127.0.0.1:9000/assets",
                                   "--headless"});
    EXPECT_EQ(settings.dataDir, dataDir);
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    EXPECT_EQ(settings.serverUrl, "http://127.0.0.1:9000/v");
    EXPECT_EQ(settings.timeUrl, "http://127.0.0.1:9001/v1/now");
    EXPECT_EQ(settings.salt, "abcdefghijABCDEFGHIJ0123456789xy");
    EXPECT_EQ(settings.sdk, SdkMode::Placeholder);
    EXPECT_EQ(settings.country, "SE");
    EXPECT_EQ(settings.channel, "store");
    EXPECT_TRUE(settings.headless);
    EXPECT_EQ(settings.frames, 120);
    EXPECT_EQ(settings.seconds, 2.5);
    EXPECT_EQ(settings.screenshot, "/tmp/shot.png");
    EXPECT_EQ(settings.assetsDir, "/opt/game/assets");
    EXPECT_EQ(settings.assetsUrl, "http://127.0.0.1:9000/assets");
    // An address that is given is used as it stands; "embedded" is resolved differently, as the
    // next test shows.
    EXPECT_EQ(RemoteAssetsBaseUrl(settings), "http://127.0.0.1:9000/assets");
    // The file is written all the same, for the generated offer wall secret, so there is something
    // to search for a salt.
    const auto saved = nlohmann::json::parse(ReadFile(dataDir / "tindra.json"));
    EXPECT_FALSE(saved.contains("salt")) << "a salt given by flag is not saved";
}

TEST_F(SettingsTest, DefaultsThenFileThenFlags) {
    // The salt is given by flag here, so this run leaves none in the file.
    const auto defaults = ParseOk({"--data-dir", m_Data.Path().string(), "--salt", "s"});
    EXPECT_EQ(defaults.serverUrl, "embedded");
    EXPECT_EQ(defaults.timeUrl, "embedded");
    EXPECT_EQ(defaults.assetsUrl, "embedded");
    EXPECT_EQ(RemoteAssetsBaseUrl(defaults), "") << "no embedded server ran: the catalogue's own base URL";
    EXPECT_EQ(defaults.sdk, SdkMode::Simulated);
    EXPECT_EQ(defaults.channel, "desktop");
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.frames, 0);
    EXPECT_EQ(defaults.seconds, 0.0);

    // Replaces the file that the first parse left in the same folder. Every value that the checks
    // below expect from the file differs from its default.
    WriteFile(m_File,
              R"({"server-url": "http://file/v", "time-url": "http://file/v1/now", "sdk": "placeholder",
        "country": "DE", "channel": "file", "headless": true, "frames": 5, "salt": "fromfile",
        "store-page-url": "https://store.test/app", "terms-of-use-url": "https://web.test/term.html",
        "privacy-policy-url": "https://web.test/privacy.html", "facebook-graph-host": "https://graph.test",
        "assets-url": "http://file/assets"})");
    // The file says placeholder and the flag says simulated, which is also the default. The parser
    // must therefore notice that a flag was given and not just compare its value with the default.
    // For frames the three sources are 0, 5 and 10, and 10 wins.
    const auto settings = ParseOk({"--data-dir", m_Data.Path().string(), "--server-url", "http://flag/v",
                                   "--sdk", "simulated", "--frames", "10", "--country", "FR"});
    EXPECT_EQ(settings.serverUrl, "http://flag/v");
    EXPECT_EQ(settings.timeUrl, "http://file/v1/now");
    EXPECT_EQ(settings.assetsUrl, "http://file/assets");
    EXPECT_EQ(settings.sdk, SdkMode::Simulated);
    EXPECT_EQ(settings.country, "FR");
    EXPECT_EQ(settings.channel, "file");
    EXPECT_TRUE(settings.headless);
    EXPECT_EQ(settings.frames, 10);
    EXPECT_EQ(settings.salt, "fromfile");
    EXPECT_EQ(settings.storePageUrl, "https://store.test/app");
    EXPECT_EQ(settings.termsOfUseUrl, "https://web.test/term.html");
    EXPECT_EQ(settings.privacyPolicyUrl, "https://web.test/privacy.html");
    EXPECT_EQ(settings.facebookGraphHost, "https://graph.test");
}

TEST_F(SettingsTest, AGeneratedSaltIsSavedAndReusedOnTheNextRun) {
    const auto first = ParseOk({"--data-dir", m_Data.Path().string()});
    ASSERT_EQ(first.salt.size(), 32u);
    // isalnum is undefined for negative values, which a plain char may have, hence the cast.
    for (const char c : first.salt) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << first.salt;
    // The second run finds the salt in the file; a changed salt would mean that it was not saved
    // or not read back.
    EXPECT_EQ(ParseOk({"--data-dir", m_Data.Path().string()}).salt, first.salt);
    const auto mode = std::filesystem::status(m_Data / "tindra.json").permissions();
    // Masks out the owner's rights, so 0600 passes while 0640 would leave group read and fail.
    EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << "the file holding the salt is private to its owner";

    // An existing file without a salt gets one added; the user's keys stay as they were, in order.
    TempFolder other;
    WriteFile(other / "tindra.json", R"({"server-url": "http://mine/v", "country": "SE"})");
    const auto second = ParseOk({"--data-dir", other.Path().string()});
    // A salt belongs to its data folder, so a second folder must not get the same one.
    EXPECT_NE(second.salt, first.salt);
    // ordered_json keeps keys in file order; the plain json type sorts them by name and would hide
    // a changed order.
    const auto saved = nlohmann::ordered_json::parse(ReadFile(other / "tindra.json"));
    // dump() writes without blanks, so the layout of the file does not matter here. The user's two
    // keys come first, then the added salt and offer wall secret.
    EXPECT_EQ(saved.dump(), R"({"server-url":"http://mine/v","country":"SE","salt":")" + second.salt +
                                R"(","offerwall-secret":")" + second.offerwallSecret + "\"}");
}

TEST_F(SettingsTest, SimulationAndScriptSettingsComeFromTheFileAndFlags) {
    const auto defaults = ParseOk({"--data-dir", m_Data.Path().string()});
    EXPECT_TRUE(defaults.remoteConfig.empty());
    EXPECT_EQ(defaults.adLoadErrors, 0);
    EXPECT_TRUE(defaults.script.empty());
    EXPECT_FALSE(defaults.window);

    // Holds both secrets, so neither has to be generated, and sets each key away from its default
    // so that a value that was not read would show.
    WriteFile(m_File, R"({"salt": "s", "offerwall-secret": "wall", "remote-config": {"a": "1", "b": "file"},
        "sdk-start-seconds": 0.05, "ad-load-seconds": 0.1, "ad-play-seconds": 2, "ad-load-errors": 3,
        "facebook-test-id": "42", "facebook-test-name": "Ann", "facebook-test-outcome": "cancel"})");
    const auto settings =
        ParseOk({"--data-dir", m_Data.Path().string(), "--remote", "b=flag", "--remote", "c=x=y", "--remote",
                 "d=", "--ad-load-errors", "1", "--script", "run.txt", "--window"});
    // Remote values are merged key by key: a stays from the file and b is replaced by the flag. A
    // pair is split at its first equals sign, so "c=x=y" gives x=y, and "d=" gives an empty value.
    const std::map<std::string, std::string> remote = {{"a", "1"}, {"b", "flag"}, {"c", "x=y"}, {"d", ""}};
    EXPECT_EQ(settings.remoteConfig, remote);
    EXPECT_EQ(settings.sdkStartSeconds, 0.05);
    EXPECT_EQ(settings.adLoadSeconds, 0.1);
    EXPECT_EQ(settings.adPlaySeconds, 2.0);
    // The file says 3 and the flag 1, so the flag wins here as it does for the basic settings.
    EXPECT_EQ(settings.adLoadErrors, 1);
    EXPECT_EQ(settings.offerwallSecret, "wall");
    EXPECT_EQ(settings.facebookTestId, "42");
    EXPECT_EQ(settings.facebookTestName, "Ann");
    EXPECT_EQ(settings.facebookTestOutcome, "cancel");
    EXPECT_EQ(defaults.facebookTestOutcome, "ok");
    EXPECT_EQ(settings.script, "run.txt");
    EXPECT_TRUE(settings.window);
}

TEST_F(SettingsTest, AGeneratedOfferWallSecretIsSavedOnceAndNeverLogged) {
    // Must exist before the first parse, because that is the run that generates the secrets and
    // logs about it.
    LogCapture log;
    const auto first = ParseOk({"--data-dir", m_Data.Path().string()});
    ASSERT_EQ(first.offerwallSecret.size(), 32u);
    // The two must be generated separately, not one value stored under two names.
    EXPECT_NE(first.offerwallSecret, first.salt);
    const auto second = ParseOk({"--data-dir", m_Data.Path().string()});
    EXPECT_EQ(second.offerwallSecret, first.offerwallSecret);
    EXPECT_EQ(second.salt, first.salt) << "saving the second secret keeps the first";
    // Counted over both runs: the first logs it, and the second must find the saved secret and
    // stay silent.
    EXPECT_EQ(log.Count(LogType::Log, "generated the offer wall secret and saved it"), 1);
    // Neither secret may appear in an entry of any level, including the one that reports the
    // generation.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(first.offerwallSecret), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(first.salt), std::string::npos) << entry.message;
    }
}

TEST_F(SettingsTest, AMalformedFileIsReportedByKeyFallsBackToDefaultsAndIsLeftAlone) {
    // A file that cannot be read as a JSON object gives one error for the whole file, while a
    // readable one gives one error for each bad key. That is why the wrong types row expects five
    // texts and the simulation row six.
    const struct {
        const char* name;
        std::string contents;
        std::vector<std::string> errors;
    } cases[] = {
        {"bad JSON", R"({"server-url": "http://x/v",)", {"is not valid JSON"}},
        {"not an object", R"(["embedded"])", {"must hold a JSON object"}},
        {"wrong types",
         R"({"salt": "kept", "server-url": 5, "sdk": "foo", "frames": -3, "seconds": "2", "headless": 1,
             "country": "SE"})",
         {"key \"server-url\" must be", "key \"sdk\" must be", "key \"frames\" must be",
          "key \"seconds\" must be", "key \"headless\" must be"}},
        {"wrong types of the simulation keys",
         R"({"salt": "kept", "remote-config": {"a": 1}, "sdk-start-seconds": -1, "ad-load-seconds": "1",
             "ad-play-seconds": null, "ad-load-errors": 2.5, "facebook-test-outcome": "maybe"})",
         {"key \"remote-config\" must be", "key \"sdk-start-seconds\" must be",
          "key \"ad-load-seconds\" must be", "key \"ad-play-seconds\" must be",
          "key \"ad-load-errors\" must be", "key \"facebook-test-outcome\" must be"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A new folder and a new log capture for each row keep files, saved secrets and counts of
        // one row out of the next.
        TempFolder data;
        const auto file = data / "tindra.json";
        WriteFile(file, row.contents);
        LogCapture log;
        const auto settings = ParseOk({"--data-dir", data.Path().string()});
        // The total must equal the number of listed texts, so an extra error, such as one for the
        // valid country key, would fail the row.
        EXPECT_EQ(log.Count(LogType::Error, "settings file " + file.string()), int(row.errors.size()));
        for (const auto& error : row.errors) EXPECT_EQ(log.Count(LogType::Error, error), 1) << error;
        EXPECT_EQ(settings.serverUrl, "embedded");
        EXPECT_EQ(settings.sdk, SdkMode::Simulated);
        EXPECT_EQ(settings.frames, 0);
        EXPECT_EQ(settings.seconds, 0.0);
        EXPECT_FALSE(settings.headless);
        EXPECT_FALSE(settings.salt.empty()) << "a run-only salt stands in";
        // Some rows hold a good salt but no offer wall secret, which would normally be added to
        // the file. One bad key is enough to stop that, so the user can still mend what was
        // written.
        EXPECT_EQ(ReadFile(file), row.contents) << "the user's file is not rewritten";
    }
}

// Damaged files as a disk or an editor leaves them: one error line each, naming the file or the key and
// never a secret's value; the defaults stand in, the client starts and the file is left as it was.
TEST_F(SettingsTest, ADamagedFileGivesOneLineByKeyWithoutItsSecretsTheDefaultsAndAStart) {
    // The repeated word makes leaks easy to find: even a cut-off piece of the value that reaches a
    // message still contains SALTSALT or WALLWALL.
    const std::string salt = R"("salt": "SALTSALTSALTSALTSALTSALTSALTSALT")";
    const std::string secret = R"("offerwall-secret": "WALLWALLWALLWALLWALLWALLWALLWALL")";
    // A complete, valid object that the rows below cut short or wrap in an array.
    const std::string whole = "{" + salt + ", " + secret + R"(, "country": "SE"})";
    // The first truncation ends 20 characters into the 32 character salt, the second just after
    // its closing quote. The binary row passes its length of 18, as the text would otherwise end
    // at its first zero byte. 1e400 does not fit in a double and fails the parse of the whole
    // file, while 1e300 and the long frames number can be parsed and are turned down by key.
    const struct {
        const char* name;
        std::string contents;
        const char* error;  // the one error line holds this
    } cases[] = {
        {"truncated in the salt", whole.substr(0, whole.find("SALTSALT") + 20), "is not valid JSON"},
        {"truncated after the salt", whole.substr(0, whole.find(", \"offerwall")), "is not valid JSON"},
        {"empty", "", "is not valid JSON"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), "is not valid JSON"},
        {"an array", "[" + whole + "]", "must hold a JSON object"},
        {"bad UTF-8 beside the salt", "{" + salt + R"(, "country": "S\xff"})", "is not valid JSON"},
        {"a number too large for a double", "{" + salt + R"(, "seconds": 1e400})", "is not valid JSON"},
        {"nested 100000 deep",
         "{" + salt + R"(, "remote-config": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than 64"},
        {"a huge delay", "{" + salt + R"(, "sdk-start-seconds": 1e300})",
         "key \"sdk-start-seconds\" must be"},
        {"a huge whole number", "{" + salt + R"(, "frames": 99999999999999999999999})",
         "key \"frames\" must be"},
        {"a time-out of 0", "{" + salt + R"(, "request-timeout-seconds": 0})",
         "key \"request-timeout-seconds\" must be"},
        {"a time-out of a year", "{" + salt + R"(, "connect-timeout-seconds": 31536000})",
         "key \"connect-timeout-seconds\" must be"},
        {"a salt of the wrong type", R"({"salt": ["SALTSALTSALTSALTSALTSALTSALTSALT"]})",
         "key \"salt\" must be"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TempFolder data;
        const auto file = data / "tindra.json";
        WriteFile(file, row.contents);
        LogCapture log;
        const auto settings = ParseOk({"--data-dir", data.Path().string()});
        // The first check allows one error line for the file and no more, and the second requires
        // that it names the expected cause.
        EXPECT_EQ(log.Count(LogType::Error, "settings file " + file.string()), 1);
        EXPECT_EQ(log.Count(LogType::Error, row.error), 1) << row.error;
        for (const auto& entry : log.Entries()) {
            EXPECT_EQ(entry.message.find("SALTSALT"), std::string::npos) << entry.message;
            EXPECT_EQ(entry.message.find("WALLWALL"), std::string::npos) << entry.message;
            // Keeps messages from quoting the file at length; the nested row alone holds 200000
            // brackets.
            EXPECT_LT(entry.message.size(), 400u);
        }
        // The array row contains country SE, so US shows that nothing is taken from a file that
        // was rejected as a whole.
        EXPECT_EQ(settings.country, "US");
        EXPECT_EQ(settings.frames, 0);
        // The rows with a huge delay or a bad time-out must fall back to these defaults, not to
        // the nearest allowed value.
        EXPECT_EQ(settings.sdkStartSeconds, 0.3);
        EXPECT_EQ(settings.connectTimeoutSeconds, 10.0);
        EXPECT_EQ(settings.requestTimeoutSeconds, 30.0);
        EXPECT_FALSE(settings.salt.empty()) << "a run-only salt stands in";
        EXPECT_EQ(ReadFile(file), row.contents) << "the user's file is not rewritten";
    }

    // A folder under the file's name cannot be a table row, since the rows write text to that
    // path. The start must still succeed with a salt, and the folder must not be replaced by a
    // file.
    TempFolder data;
    std::filesystem::create_directory(data / "tindra.json");
    LogCapture log;
    const auto settings = ParseOk({"--data-dir", data.Path().string()});
    EXPECT_EQ(log.Count(LogType::Error, "is not a readable file"), 1);
    EXPECT_FALSE(settings.salt.empty());
    EXPECT_TRUE(std::filesystem::is_directory(data / "tindra.json")) << "a folder is left alone";
}

TEST_F(SettingsTest, TheRequestTimeOutsComeFromTheFileAndTheFlags) {
    const auto defaults = ParseOk({"--data-dir", m_Data.Path().string(), "--salt", "s"});
    EXPECT_EQ(defaults.connectTimeoutSeconds, 10.0);
    EXPECT_EQ(defaults.requestTimeoutSeconds, 30.0);
    // One value is a fraction and one a whole number; both must be accepted for a setting held as
    // seconds in floating point.
    WriteFile(m_File, R"({"connect-timeout-seconds": 2.5, "request-timeout-seconds": 7})");
    const auto fromFile = ParseOk({"--data-dir", m_Data.Path().string()});
    EXPECT_EQ(fromFile.connectTimeoutSeconds, 2.5);
    EXPECT_EQ(fromFile.requestTimeoutSeconds, 7.0);
    // The file from the step before is still there, so these flags must win over 2.5 and 7.
    const auto fromFlags = ParseOk({"--data-dir", m_Data.Path().string(), "--connect-timeout-seconds", "1",
                                    "--request-timeout-seconds", "0.5"});
    EXPECT_EQ(fromFlags.connectTimeoutSeconds, 1.0);
    EXPECT_EQ(fromFlags.requestTimeoutSeconds, 0.5);
    // Unlike the same mistake in the file, which is logged and replaced by the default, a bad flag
    // stops the start with a non-zero code. The values are zero, a negative, one second more than
    // a day and a word.
    for (const char* bad : {"0", "-1", "86401", "soon"}) {
        const auto result = Parse({"--request-timeout-seconds", bad});
        ASSERT_TRUE(std::holds_alternative<SettingsExit>(result)) << bad;
        EXPECT_NE(std::get<SettingsExit>(result).code, 0);
    }
}

TEST_F(SettingsTest, BadFlagValuesAndHelpEndWithCli11sMessage) {
    // Each row begins with the flag at fault, because args[0] is looked for in the message below.
    // For --remote the pair must have an equals sign and a key before it; only the value may be
    // empty.
    const std::vector<std::vector<std::string>> bad = {
        {"--sdk", "foo"},   {"--frames", "-3"},         {"--frames", "many"},    {"--seconds", "-1"},
        {"--no-such-flag"}, {"--ad-load-errors", "-1"}, {"--remote", "novalue"}, {"--remote", "=value"},
    };
    for (const auto& args : bad) {
        const auto result = Parse(args);
        ASSERT_TRUE(std::holds_alternative<SettingsExit>(result)) << args[0];
        EXPECT_NE(std::get<SettingsExit>(result).code, 0) << args[0];
        EXPECT_NE(std::get<SettingsExit>(result).message.find(args[0]), std::string::npos)
            << std::get<SettingsExit>(result).message;
    }
    const auto help = Parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<SettingsExit>(help));
    // Help also ends the start through SettingsExit, and code 0 is what sets it apart from a bad
    // flag.
    EXPECT_EQ(std::get<SettingsExit>(help).code, 0);
    // A flag that is missing from the help text fails here by name, so renaming one of these means
    // changing this list too.
    for (const char* flag : {"--data-dir", "--server-url", "--time-url", "--salt", "--sdk", "--country",
                             "--channel", "--headless", "--frames", "--seconds", "--screenshot", "--script",
                             "--window", "--ad-load-errors", "--remote", "--assets-dir", "--assets-url"})
        EXPECT_NE(std::get<SettingsExit>(help).message.find(flag), std::string::npos) << flag;
}

}  // namespace
// Works on a Settings object directly, without parsing or files, so it needs no fixture. The two
// addresses are decided separately: the empty one is made from the base, a slash and the page
// name, giving .../web/term.html, and the one already set is kept.
TEST(Settings, ThePolicyPagesDefaultToTheWebFolderOnlyWhereNoURLIsConfigured) {
    Settings settings;
    settings.privacyPolicyUrl = "https://web.test/privacy.html";
    ApplyWebPageDefaults(settings, "http://127.0.0.1:4000/web");
    EXPECT_EQ(settings.termsOfUseUrl, "http://127.0.0.1:4000/web/term.html");
    EXPECT_EQ(settings.privacyPolicyUrl, "https://web.test/privacy.html");
}

}  // namespace tindra
