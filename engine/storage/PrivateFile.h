#pragma once

#include <filesystem>
#include <string>

namespace engine::detail {

/// Creates `folder` with mode 0700 (its parents with default modes) and sets it to exactly 0700 if it
/// already existed with other bits. False with `error` set when that is not possible.
bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string& error);

/// Outcome of reading a private file.
struct PrivateRead {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Failed;
    std::string contents;
    std::string error;
    bool tightened = false;  // the file had other mode bits than 0600 and was set to 0600
};

/// Reads a whole file, first setting its mode to 0600 if it differs.
PrivateRead ReadPrivateFile(const std::filesystem::path& file);

/// Replaces `file` atomically with `contents`: writes "<file>.tmp" created 0600, syncs it, renames it
/// over the file and syncs the folder, so a crash leaves the old or the new file, never a mix.
bool WritePrivateFileAtomically(const std::filesystem::path& file, const std::string& contents,
                                std::string& error);

}  // namespace engine::detail
