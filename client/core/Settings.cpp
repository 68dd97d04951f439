/*
 * Builds the program's Settings from three layers: built-in defaults, then the JSON settings file,
 * then the command-line flags that were really given. The command line is parsed first, because it
 * can name the data folder that holds the file. A table maps each file key to a checked reader,
 * and a bad value keeps the default while the other keys still apply. Last, secrets that are still
 * empty are generated and, if the file's state allows it, saved back. That state, passed along in
 * SettingsFile, decides whether the file may be written at all.
 */
#include "client/core/Settings.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/storage/PrivateFile.h"
#include "protocol/JsonRecord.h"
#include "protocol/ProtocolError.h"

namespace tindra {
namespace {

// Ordered, so that adding the generated salt keeps the user's keys where they wrote them.
using Json = nlohmann::ordered_json;
using engine::Debug;

// Like the other readers here, returns false and leaves `out` untouched when the value does not
// fit, so the setting keeps what it had.
bool ReadString(const Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

// Delays become clock durations in nanoseconds; beyond this they would overflow them.
constexpr double kMaxDelaySeconds = 1e6;

// Both ends are allowed: 0 means no delay, and 1000000 is the largest value taken.
bool ReadSeconds(const Json& value, double& out) {
    if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > kMaxDelaySeconds)
        return false;
    out = value.get<double>();
    return true;
}

// Time-outs of the game server's requests: more than nothing, at most a day.
constexpr double kMaxTimeoutSeconds = 86400.0;

// Unlike ReadSeconds this refuses 0. The negated comparison also refuses a NaN, which a plain "<=
// 0.0" test would let through.
bool ReadTimeout(const Json& value, double& out) {
    if (!value.is_number() || !(value.get<double>() > 0.0) || value.get<double>() > kMaxTimeoutSeconds)
        return false;
    out = value.get<double>();
    return true;
}

// A key name as it may appear in a log line: printable and short, whatever the file holds.
std::string ShownKey(std::string_view name) {
    constexpr std::size_t kMaxLength = 64;
    std::string shown;
    for (char c : name.substr(0, kMaxLength)) shown += (c >= ' ' && c <= '~') ? c : '?';
    if (name.size() > kMaxLength) shown += "...";
    return shown;
}

bool ReadStringMap(const Json& value, std::map<std::string, std::string>& out) {
    if (!value.is_object()) return false;
    // All items are checked before the map is cleared, so one bad item leaves the old map whole. A
    // valid object replaces the map; it is not merged into it.
    for (const auto& [key, item] : value.items()) {
        if (!item.is_string()) return false;
    }
    out.clear();
    for (const auto& [key, item] : value.items()) out[key] = item.get<std::string>();
    return true;
}

bool ReadPath(const Json& value, std::filesystem::path& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

// One entry per settings file key; the names match the flags where there is one.
struct FileKey {
    std::string_view name;
    std::string_view expected;
    bool (*apply)(const Json& value, Settings& settings);
};

// ApplyFile searches this table by name. Each entry returns false without changing the settings
// when the value is unfit, and `expected` then completes the log line "must be ...". The lambdas
// capture nothing, which lets them convert to plain function pointers.
constexpr FileKey kFileKeys[] = {
    {"server-url", "a string", [](const Json& v, Settings& s) { return ReadString(v, s.serverUrl); }},
    {"time-url", "a string", [](const Json& v, Settings& s) { return ReadString(v, s.timeUrl); }},
    {"assets-url", "a string", [](const Json& v, Settings& s) { return ReadString(v, s.assetsUrl); }},
    {"ca-file", "a string", [](const Json& v, Settings& s) { return ReadPath(v, s.caFile); }},
    {"salt", "a string", [](const Json& v, Settings& s) { return ReadString(v, s.salt); }},
    {"sdk", "\"simulated\" or \"placeholder\"",
     [](const Json& v, Settings& s) {
         // A value that is not a string and an unknown mode name both end as nullopt, so one check
         // covers them.
         const auto mode = v.is_string() ? ParseSdkMode(v.get<std::string>()) : std::nullopt;
         if (mode) s.sdk = *mode;
         return mode.has_value();
     }},
    {"country", "a string", [](const Json& v, Settings& s) { return ReadString(v, s.country); }},
    {"channel", "a string", [](const Json& v, Settings& s) { return ReadString(v, s.channel); }},
    {"headless", "true or false",
     [](const Json& v, Settings& s) {
         if (v.is_boolean()) s.headless = v.get<bool>();
         return v.is_boolean();
     }},
    {"frames", "a whole number of at least 0",
     [](const Json& v, Settings& s) {
         // The JSON library keeps unsigned and signed integers apart. An unsigned value above
         // INT64_MAX would turn negative when read as int64, so it is compared as unsigned:
         // 9223372036854775808 is refused. A number written as 5.0 is a float and is refused too.
         const bool ok =
             v.is_number_integer() &&
             (v.is_number_unsigned() ? v.get<std::uint64_t>() <= INT64_MAX : v.get<std::int64_t>() >= 0);
         if (ok) s.frames = v.get<std::int64_t>();
         return ok;
     }},
    {"seconds", "a number of at least 0",
     [](const Json& v, Settings& s) {
         const bool ok = v.is_number() && v.get<double>() >= 0.0;
         if (ok) s.seconds = v.get<double>();
         return ok;
     }},
    {"screenshot", "a string", [](const Json& v, Settings& s) { return ReadPath(v, s.screenshot); }},
    {"store-page-url", "a string", [](const Json& v, Settings& s) { return ReadString(v, s.storePageUrl); }},
    {"terms-of-use-url", "a string",
     [](const Json& v, Settings& s) { return ReadString(v, s.termsOfUseUrl); }},
    {"privacy-policy-url", "a string",
     [](const Json& v, Settings& s) { return ReadString(v, s.privacyPolicyUrl); }},
    {"facebook-graph-host", "a string",
     [](const Json& v, Settings& s) { return ReadString(v, s.facebookGraphHost); }},
    {"remote-config", "an object of strings",
     [](const Json& v, Settings& s) { return ReadStringMap(v, s.remoteConfig); }},
    {"sdk-start-seconds", "a number from 0 to 1000000",
     [](const Json& v, Settings& s) { return ReadSeconds(v, s.sdkStartSeconds); }},
    {"ad-load-seconds", "a number from 0 to 1000000",
     [](const Json& v, Settings& s) { return ReadSeconds(v, s.adLoadSeconds); }},
    {"ad-play-seconds", "a number from 0 to 1000000",
     [](const Json& v, Settings& s) { return ReadSeconds(v, s.adPlaySeconds); }},
    {"ad-load-errors", "a whole number of at least 0",
     [](const Json& v, Settings& s) {
         // The same split as for "frames", but bounded by INT_MAX because the setting is an int:
         // 2147483647 is taken and 2147483648 is refused.
         const bool ok =
             v.is_number_integer() &&
             (v.is_number_unsigned() ? v.get<std::uint64_t>() <= INT_MAX
                                     : v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= INT_MAX);
         if (ok) s.adLoadErrors = v.get<int>();
         return ok;
     }},
    {"offerwall-secret", "a string",
     [](const Json& v, Settings& s) { return ReadString(v, s.offerwallSecret); }},
    {"facebook-test-id", "a string",
     [](const Json& v, Settings& s) { return ReadString(v, s.facebookTestId); }},
    {"facebook-test-name", "a string",
     [](const Json& v, Settings& s) { return ReadString(v, s.facebookTestName); }},
    {"facebook-test-outcome", "ok, cancel or error",
     [](const Json& v, Settings& s) {
         // Read into a local first, so that an unknown word never reaches the settings.
         std::string outcome;
         if (!ReadString(v, outcome) || (outcome != "ok" && outcome != "cancel" && outcome != "error"))
             return false;
         s.facebookTestOutcome = outcome;
         return true;
     }},
    {"connect-timeout-seconds", "a number above 0, at most 86400",
     [](const Json& v, Settings& s) { return ReadTimeout(v, s.connectTimeoutSeconds); }},
    {"request-timeout-seconds", "a number above 0, at most 86400",
     [](const Json& v, Settings& s) { return ReadTimeout(v, s.requestTimeoutSeconds); }},
};

// The state governs later writing: a Missing file may be created, a Parsed one may gain keys, and
// a Broken one is left as it is. `document` holds the file's object only when the state is Parsed.
struct SettingsFile {
    enum class State { Missing, Parsed, Broken };
    State state = State::Missing;
    Json document;
};

// Every fault names the file only: the parser's own message may quote the text, which holds the secrets.
SettingsFile ReadSettingsFile(const std::filesystem::path& file) {
    SettingsFile result;
    std::error_code failure;
    const auto status = std::filesystem::status(file, failure);
    // Only a file known to be absent counts as Missing. If the status cannot be read, for example
    // for lack of permission, the type is neither not_found nor regular and the file ends up
    // Broken below.
    if (status.type() == std::filesystem::file_type::not_found) return result;
    // Set before the checks, so that each early return below reports Broken; only the last step
    // raises it to Parsed.
    result.state = SettingsFile::State::Broken;
    if (status.type() != std::filesystem::file_type::regular) {
        Debug::LogError("settings file " + file.string() + " is not a readable file; using defaults");
        return result;
    }
    std::ifstream input(file, std::ios::binary);
    std::stringstream text;
    // An empty file sets the fail bit on `text`, not on `input`, so it passes the read check and
    // goes on to the parser.
    if (input) text << input.rdbuf();
    if (!input || input.bad()) {
        Debug::LogError("settings file " + file.string() + " cannot be read; using defaults");
        return result;
    }
    try {
        result.document = protocol::ParseJsonText(text.str());
    } catch (const protocol::ProtocolError& error) {
        Debug::LogError("settings file " + file.string() + " is not valid JSON (" + error.what() +
                        "); using defaults");
        return result;
    }
    if (!result.document.is_object()) {
        Debug::LogError("settings file " + file.string() + " must hold a JSON object; using defaults");
        return result;
    }
    result.state = SettingsFile::State::Parsed;
    return result;
}

// False when any key held a bad value: such a file is the user's to fix, so it is never rewritten.
bool ApplyFile(const Json& document, const std::filesystem::path& file, Settings& settings) {
    // A bad value does not stop the loop, so the remaining keys are still applied.
    bool clean = true;
    for (const auto& [name, value] : document.items()) {
        // The init-capture gives the lambda its own name for the structured binding, which not
        // every compiler lets a lambda capture directly.
        const auto* key = std::find_if(std::begin(kFileKeys), std::end(kFileKeys),
                                       [&name = name](const FileKey& k) { return k.name == name; });
        // An unknown key leaves `clean` true. The file may still be rewritten, and the key
        // survives because the whole document is saved.
        if (key == std::end(kFileKeys)) {
            Debug::LogWarning("settings file " + file.string() + ": unknown key \"" + ShownKey(name) +
                              "\" ignored");
        } else if (!key->apply(value, settings)) {
            Debug::LogError("settings file " + file.string() + ": key \"" + name + "\" must be " +
                            std::string(key->expected) + "; using the default");
            clean = false;
        }
    }
    return clean;
}

// Replaces the file through "<file>.tmp", created 0600 and synced before the rename, so a crash never
// leaves it half written. Owner-only: the file holds the request salt, a shared secret.
bool WriteSettingsFile(const std::filesystem::path& file, const Json& document) {
    std::string ignored;  // the caller reports the failure
    // Indented by two spaces so the file stays easy to edit by hand.
    return engine::WritePrivateFileAtomically(file, document.dump(2) + '\n', ignored);
}

// Draws 32 characters, each picked on its own from 62 letters and digits. The distribution
// includes both its ends, hence size() - 1: the indexes run from 0 to 61.
std::string GenerateSalt() {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string salt(32, ' ');
    for (char& c : salt) c = kAlphabet[pick(source)];
    return salt;
}

// Generates a missing shared secret (the request salt, the offer wall secret) and saves it under `key`,
// unless that would mean rewriting a file we could not read or replacing a value the user wrote (even a
// bad one). The value itself is never logged.
void ProvideSecret(std::string& secret, std::string_view key, std::string_view what, SettingsFile& file,
                   const std::filesystem::path& path, bool folderReady) {
    // Set before any attempt to save, so this run has a secret whether or not the file can be
    // written.
    secret = GenerateSalt();
    // Without a usable folder nothing is saved. A Broken file fails both state tests, and a Parsed
    // one that already contains the key is left alone whatever value the key has.
    const bool canSave =
        folderReady && (file.state == SettingsFile::State::Missing ||
                        (file.state == SettingsFile::State::Parsed && !file.document.contains(key)));
    if (!canSave) {
        Debug::LogWarning("generated the " + std::string(what) + " for this run only; it is not saved to " +
                          path.string());
        return;
    }
    // A default-constructed document is JSON null, so a new file starts from an explicit empty
    // object.
    if (file.state == SettingsFile::State::Missing) file.document = Json::object();
    file.document[std::string(key)] = secret;
    if (WriteSettingsFile(path, file.document)) {
        // Needed when two secrets are generated in one run. If the state stayed Missing, the
        // second call would start again from an empty object and its write would drop the first
        // secret from the file.
        file.state = SettingsFile::State::Parsed;
        Debug::Log("generated the " + std::string(what) + " and saved it to " + path.string());
    } else {
        Debug::LogError("cannot save the generated " + std::string(what) + " to " + path.string() +
                        "; it holds for this run only");
    }
}

// "KEY=VALUE" with a non-empty key.
CLI::Validator KeyEqualsValue() {
    // CLI11 takes an empty result as success and other text as the error message. "a=" passes with
    // an empty value; "=b" and "a" fail.
    return CLI::Validator(
        [](const std::string& text) {
            const auto equals = text.find('=');
            return equals != std::string::npos && equals > 0 ? std::string()
                                                             : "must be KEY=VALUE, not " + text;
        },
        "KEY=VALUE");
}

// CLI11's own NonNegativeNumber names DBL_MAX, digit by digit, in its message.
CLI::Validator AtLeastZero() {
    return CLI::Validator(
        [](const std::string& text) {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // strtod stops at the first character it cannot use, so comparing `end` with the end
            // of the text refuses "12x". A NaN fails the comparison with 0.
            const bool ok = !text.empty() && end == text.c_str() + text.size() && value >= 0.0;
            return ok ? std::string() : "must be 0 or more, not " + text;
        },
        "NONNEGATIVE");
}

// Applies the limits of ReadTimeout to the flags, so the file and the command line accept the same
// range. The message spells out 86400 and must change together with kMaxTimeoutSeconds.
CLI::Validator TimeoutRange() {
    return CLI::Validator(
        [](const std::string& text) {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            const bool ok = !text.empty() && end == text.c_str() + text.size() && value > 0.0 &&
                            value <= kMaxTimeoutSeconds;
            return ok ? std::string() : "must be above 0 and at most 86400, not " + text;
        },
        "SECONDS");
}

}  // namespace

// Gives the names that ParseSdkMode reads back; any mode other than Placeholder is named
// "simulated".
std::string_view SdkModeName(SdkMode mode) {
    return mode == SdkMode::Placeholder ? "placeholder" : "simulated";
}

// The match is exact and case-sensitive: "Simulated" gives nullopt.
std::optional<SdkMode> ParseSdkMode(std::string_view text) {
    if (text == "simulated") return SdkMode::Simulated;
    if (text == "placeholder") return SdkMode::Placeholder;
    return std::nullopt;
}

std::variant<Settings, SettingsExit> ParseSettings(int argc, const char* const* argv) {
    // Flags are parsed into a Settings of their own, not into the result. The file is read later
    // and must not overwrite them, and their untouched defaults must not overwrite the file.
    Settings flags;
    std::string sdk;
    CLI::App app{"Tindra, the rewards game client", "tindra"};
    app.add_option("--data-dir", flags.dataDir,
                   "Folder for logs, stores and " + std::string(kSettingsFileName));
    app.add_option("--assets-dir", flags.assetsDir, "Folder holding Resources/ and Addressables/");
    app.add_option("--server-url", flags.serverUrl, "Game server base URL, or \"embedded\"");
    app.add_option("--time-url", flags.timeUrl, "Time service URL, or \"embedded\"");
    app.add_option("--assets-url", flags.assetsUrl,
                   "Base URL of the downloadable assets, or \"embedded\" (the embedded server's)");
    app.add_option("--ca-file", flags.caFile,
                   "PEM certificate authorities of a private https server, instead of the system's");
    app.add_option("--salt", flags.salt, "Request digest salt shared with the server");
    app.add_option("--sdk", sdk, "Native SDK stand-in")->check(CLI::IsMember({"simulated", "placeholder"}));
    app.add_option("--country", flags.country, "Country code the simulated SDK reports");
    app.add_option("--channel", flags.channel, "Install channel the SDK reports");
    app.add_flag("--headless", flags.headless, "Render off-screen, without a window");
    app.add_option("--frames", flags.frames, "Quit after N frames (0 = never)")->check(AtLeastZero());
    app.add_option("--seconds", flags.seconds, "Quit after S seconds (0 = never)")->check(AtLeastZero());
    app.add_option("--screenshot", flags.screenshot, "Save the last frame to PATH");
    app.add_option("--script", flags.script,
                   "Run the UI commands of FILE, then quit (headless unless --window)");
    app.add_flag("--window", flags.window, "Show a window while a script runs");
    app.add_flag("--render-every-frame", flags.renderEveryFrame,
                 "Headless: draw every frame rather than only when its pixels are read");
    app.add_flag("--stats", flags.stats,
                 "Print frames, CPU per frame, redrawn pixels and peak memory at exit");
    app.add_option("--ad-load-errors", flags.adLoadErrors,
                   "Failed loads of each ad placement before one succeeds")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--connect-timeout-seconds", flags.connectTimeoutSeconds,
                   "Seconds a game server request may take to connect")
        ->check(TimeoutRange());
    app.add_option("--request-timeout-seconds", flags.requestTimeoutSeconds,
                   "Seconds a game server request may take in all")
        ->check(TimeoutRange());
    // Declared before parse() because the option keeps a reference to it and fills it during
    // parsing.
    std::vector<std::string> remote;
    app.add_option("--remote", remote,
                   "Remote configuration value KEY=VALUE the simulated SDK reports (repeatable)")
        ->check(KeyEqualsValue());
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help through this exception too, with exit code 0. The text is collected
        // and returned with the code, so the caller decides how to print it and when to end.
        std::ostringstream out;
        std::ostringstream err;
        const int code = app.exit(error, out, err);
        return SettingsExit{code, out.str() + err.str()};
    }

    Settings settings;
    // The folder comes from the flag alone, as the settings file is found through it. It must be
    // settled before the file is read.
    settings.dataDir = engine::DataFolder::Resolve("tindra", flags.dataDir);
    const bool folderReady = engine::DataFolder::Ensure(settings.dataDir);
    const auto path = settings.dataDir / kSettingsFileName;
    auto file = ReadSettingsFile(path);
    // Values that did fit stay applied. Marking the file Broken only keeps ProvideSecret from
    // writing to it.
    if (file.state == SettingsFile::State::Parsed && !ApplyFile(file.document, path, settings))
        file.state = SettingsFile::State::Broken;

    // Tells a flag that was given from one left at its default, even when both have the same
    // value. Without it, the default server URL in `flags` would replace the one from the file.
    auto given = [&app](const char* name) { return app.count(name) > 0; };
    if (given("--assets-dir")) settings.assetsDir = flags.assetsDir;
    if (given("--server-url")) settings.serverUrl = flags.serverUrl;
    if (given("--time-url")) settings.timeUrl = flags.timeUrl;
    if (given("--assets-url")) settings.assetsUrl = flags.assetsUrl;
    if (given("--ca-file")) settings.caFile = flags.caFile;
    if (given("--salt")) settings.salt = flags.salt;
    // `sdk` is plain text because CLI11 checks it against the two names; after that check the
    // parse succeeds, and value_or only satisfies the optional.
    if (given("--sdk")) settings.sdk = ParseSdkMode(sdk).value_or(settings.sdk);
    if (given("--country")) settings.country = flags.country;
    if (given("--channel")) settings.channel = flags.channel;
    if (given("--headless")) settings.headless = flags.headless;
    if (given("--frames")) settings.frames = flags.frames;
    if (given("--seconds")) settings.seconds = flags.seconds;
    if (given("--screenshot")) settings.screenshot = flags.screenshot;
    if (given("--script")) settings.script = flags.script;
    if (given("--window")) settings.window = flags.window;
    if (given("--render-every-frame")) settings.renderEveryFrame = flags.renderEveryFrame;
    if (given("--stats")) settings.stats = flags.stats;
    if (given("--ad-load-errors")) settings.adLoadErrors = flags.adLoadErrors;
    if (given("--connect-timeout-seconds")) settings.connectTimeoutSeconds = flags.connectTimeoutSeconds;
    if (given("--request-timeout-seconds")) settings.requestTimeoutSeconds = flags.requestTimeoutSeconds;
    // Splits at the first "=", so "a=b=c" sets "a" to "b=c". KeyEqualsValue has made sure there is
    // one. Entries are laid over the file's map one at a time: a repeated key takes its last
    // value, and other keys from the file remain.
    for (const auto& entry : remote) {
        const auto equals = entry.find('=');
        settings.remoteConfig[entry.substr(0, equals)] = entry.substr(equals + 1);
    }

    // Comes after the flags, so a salt from --salt or the file is used and none is generated. Both
    // calls share `file`, which carries the first secret into the second write.
    if (settings.salt.empty()) ProvideSecret(settings.salt, "salt", "request salt", file, path, folderReady);
    if (settings.offerwallSecret.empty())
        ProvideSecret(settings.offerwallSecret, "offerwall-secret", "offer wall secret", file, path,
                      folderReady);
    return settings;
}

// Fills only empty addresses, so configured ones win. The paths bring their own slash, so `webUrl`
// is expected without one at its end.
void ApplyWebPageDefaults(Settings& settings, std::string_view webUrl) {
    if (settings.termsOfUseUrl.empty()) settings.termsOfUseUrl = std::string(webUrl) + "/term.html";
    if (settings.privacyPolicyUrl.empty()) settings.privacyPolicyUrl = std::string(webUrl) + "/privacy.html";
}

// Maps the "embedded" marker to an empty string, so callers never take the marker for an address;
// any other text is returned unchanged.
std::string RemoteAssetsBaseUrl(const Settings& settings) {
    return settings.assetsUrl == kEmbedded ? std::string() : settings.assetsUrl;
}

}  // namespace tindra
