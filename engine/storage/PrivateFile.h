#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Owner-only files: folders 0700 and files 0600, whatever the umask, for anything that may hold an
/// identity or a secret.

/// Creates `folder` with mode 0700 (its parents with default modes) and sets it to exactly 0700 if it
/// already existed with other bits; `tightened` (if given) tells whether an existing folder was open to
/// others. False with `error` set when that is not possible.
bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string& error, bool* tightened = nullptr);

/// Creates `file` empty with mode 0600 when it is missing; an existing file is left as it is. Writers
/// that create files with the default mode (SQLite, stdio) keep the mode of a file already there.
bool CreatePrivateFile(const std::filesystem::path& file, std::string& error);

/// Appends `text` to `file`, creating it with mode 0600 when missing.
bool AppendPrivateFile(const std::filesystem::path& file, std::string_view text, std::string& error);

/// Clears the group and other bits of every regular file below `folder` (symbolic links are skipped).
/// Returns how many files were changed.
std::size_t TightenFilesIn(const std::filesystem::path& folder);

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

}  // namespace engine
