/*
 * Reads files into strings, parses them as JSON, and replaces files on disk in one step. Failures
 * are logged here and come back as an empty optional or false, so callers need only test the
 * result. Reading a JSON file chains the byte reader and the parser, and each logs its own
 * failure.
 */
#include "engine/assets/detail/FileBytes.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/storage/PrivateFile.h"

namespace engine::detail {

namespace fs = std::filesystem;

std::optional<std::string> ReadFileBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Debug::LogError("Cannot open " + file.string());
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        Debug::LogError("Cannot read " + file.string());
        return std::nullopt;
    }
    return bytes;
}

// Two unrelated exception types end up here: malformed text and text nested too deeply. Both
// become an empty result, with different log wording so the cause can be told apart.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string_view what) {
    try {
        return ParseJsonWithinDepth(text, kJsonDepthOfTemplates);
    } catch (const nlohmann::ordered_json::exception& error) {
        Debug::LogError(std::string(what) + ": not valid JSON: " + error.what());
        return std::nullopt;
    } catch (const JsonTooDeepError& error) {
        Debug::LogError(std::string(what) + ": refused: " + error.what());
        return std::nullopt;
    }
}

std::optional<nlohmann::ordered_json> ReadJsonFile(const fs::path& file, std::string_view what) {
    auto bytes = ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    return ParseJson(*bytes, what);
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    std::error_code error;
    // The error code is not examined here; a folder that could not be made shows up when the
    // temporary file is created in it.
    fs::create_directories(file.parent_path(), error);
    fs::path temporary = file;
    // The process id and a counter keep concurrent writers apart: process 812 writing a.bin first
    // uses a.bin.part-812-0, then a.bin.part-812-1.
    temporary += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::string createError;
    // Owner-only, like everything in the data folder; the stream keeps the mode of the file it truncates.
    if (!CreatePrivateFile(temporary, createError)) {
        Debug::LogError("Cannot write " + file.string() + ": " + createError);
        return false;
    }
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a late write failure such as a full disk is
        // visible to the test that follows.
        stream.close();
        if (!stream) {
            fs::remove(temporary, error);
            Debug::LogError("Cannot write " + file.string());
            return false;
        }
    }
    fs::rename(temporary, file, error);
    if (error) {
        fs::remove(temporary, error);
        Debug::LogError("Cannot move a download into place at " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine::detail
