// The settings reader: any tindra.json starts the client with settings and never puts a secret of the
// file (the request salt, the offer wall secret) into a log line, whole or in part.
//
// The input is the file's text, where "$SALT" and "$OFFERWALL" right after the keys' opening quote
// ("salt":"$SALT) stand for the secrets, so that cut and garbled files still carry them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "client/core/Settings.h"
#include "engine/core/Log.h"
#include "tests/fuzz/support/FuzzCheck.h"

namespace {

constexpr std::string_view kSalt = "Qw7Zr2Lp9Xk4Vn6Bt1Hs8Jd3Fg5Mc0Ya";
constexpr std::string_view kOfferwallSecret = "oF3fEr9wA1lL7sE5cR2eT8kE4yQ6uZ0i";
// A leak of this many characters of a secret counts: enough to tell it from chance.
constexpr std::size_t kLeakLength = 8;

struct DataFolderOfRun {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tindra-fuzz-settings-" + std::to_string(getpid()));
    ~DataFolderOfRun() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& DataFolder() {
    static const DataFolderOfRun folder;
    return folder.path;
}

std::string WithSecrets(std::string text) {
    const std::pair<std::string_view, std::string_view> markers[] = {
        {"\"salt\":\"$SALT", kSalt}, {"\"offerwall-secret\":\"$OFFERWALL", kOfferwallSecret}};
    for (const auto& [marker, secret] : markers) {
        const std::size_t keep = marker.find('$');
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
            text.replace(at + keep, marker.size() - keep, secret);
    }
    return text;
}

bool HoldsPartOf(std::string_view text, std::string_view secret) {
    for (std::size_t start = 0; start + kLeakLength <= secret.size(); ++start) {
        if (text.find(secret.substr(start, kLeakLength)) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleLevel(engine::LogType::Assertion);  // every input logs its faults
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    std::filesystem::remove_all(DataFolder(), ignored);
    std::filesystem::create_directories(DataFolder());
    {
        std::ofstream file(DataFolder() / tindra::kSettingsFileName, std::ios::binary);
        file << WithSecrets(std::string(reinterpret_cast<const char*>(data), size));
    }
    std::vector<std::string> lines;
    {
        engine::ScopedLogListener listener(
            [&lines](engine::LogType, std::string_view message) { lines.emplace_back(message); });
        const std::string dataDir = DataFolder().string();
        const char* argv[] = {"tindra", "--data-dir", dataDir.c_str()};
        auto result = tindra::ParseSettings(3, argv);
        FUZZ_CHECK(std::holds_alternative<tindra::Settings>(result), "the settings file ended the program");
        const auto& settings = std::get<tindra::Settings>(result);
        FUZZ_CHECK(!settings.salt.empty() && !settings.offerwallSecret.empty(), "a run without its secrets");
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::string_view secret : {kSalt, kOfferwallSecret}) {
        // Text the input spells out itself is the user's, wherever it stands; a secret comes from a marker.
        if (HoldsPartOf(input, secret)) continue;
        for (const std::string& line : lines)
            FUZZ_CHECK(!HoldsPartOf(line, secret), "a secret in the log: " + line);
    }
    return 0;
}
