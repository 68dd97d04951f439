/*
 * Holds string entries in a map and mirrors them to one private text file. The constructor loads
 * and parses the file; after that, reads come from memory, and a change updates the map and then
 * rewrites the whole file. m_Writable decides whether Save may touch the disk: it is false when
 * the folder cannot be made private, the file cannot be read, or a malformed one cannot be moved
 * aside, and the map then serves this session alone. Get, Set and Delete take the mutex, and Save
 * relies on its caller holding it.
 */
#include "engine/storage/ProtectedStore.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/PrivateFile.h"
#include "engine/storage/detail/MoveAside.h"

namespace engine {
namespace {

// First line of the file; the rest is one "key=value" line per entry, both sides escaped.
constexpr std::string_view kHeader = "protected-store 1";

// Escapes the characters that delimit entries, so any key or value text survives a round trip.
std::string Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The percent sign is in the list because it starts an escape. For '=', byte 0x3D, the
        // high half 3 and the low half 13 give %3D, so "a=b" is stored as "a%3Db".
        if (c == '%' || c == '=' || c == '\n' || c == '\r' || c == '\0') {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// Accepts the upper-case digits that Escape writes; lower case gives -1, which makes the line
// malformed.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two digits must follow: in "%3" index 0 + 2 reaches the size 2 and is refused, while
        // "%3D" has size 3 and decodes to 3 * 16 + 13 = 61, which is '='.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

using Entries = std::map<std::string, std::string, std::less<>>;

// Parses the file; on failure names the first bad line (never its text, which may hold a secret).
std::optional<Entries> Parse(std::string_view contents, std::string& error) {
    Entries entries;
    std::size_t lineNumber = 0;
    while (!contents.empty()) {
        const auto end = contents.find('\n');
        // Save ends each line with a newline, so a tail without one means a truncated file, and
        // the whole parse fails rather than silently dropping an entry.
        if (end == std::string_view::npos) {
            error = "line " + std::to_string(lineNumber + 1) + " is cut short";
            return std::nullopt;
        }
        const auto line = contents.substr(0, end);
        contents.remove_prefix(end + 1);
        if (++lineNumber == 1) {
            if (line != kHeader) {
                error = "unknown header";
                return std::nullopt;
            }
            continue;
        }
        // Escape leaves no raw '=' in a key, so the first one splits the line. Without one, as in
        // a blank line, the value is missing and the line is malformed.
        const auto separator = line.find('=');
        auto key = Unescape(line.substr(0, separator));
        auto value =
            separator == std::string_view::npos ? std::nullopt : Unescape(line.substr(separator + 1));
        if (!key || !value) {
            error = "line " + std::to_string(lineNumber) + " is malformed";
            return std::nullopt;
        }
        // A repeated key keeps its last value.
        entries[std::move(*key)] = std::move(*value);
    }
    if (lineNumber == 0) {
        error = "file is empty";
        return std::nullopt;
    }
    return entries;
}

}  // namespace

ProtectedStore::ProtectedStore(std::filesystem::path folder)
    : m_Folder(std::move(folder)), m_File(m_Folder / "store") {
    Load();
}

std::optional<std::string> ProtectedStore::Get(std::string_view key) const {
    std::lock_guard lock(m_Mutex);
    const auto found = m_Entries.find(key);
    if (found == m_Entries.end()) return std::nullopt;
    return found->second;
}

bool ProtectedStore::Set(std::string_view key, std::string_view value) {
    std::lock_guard lock(m_Mutex);
    // Memory changes before the save, so after a false result Get still returns the new value for
    // this session.
    m_Entries.insert_or_assign(std::string(key), std::string(value));
    return Save();
}

bool ProtectedStore::Delete(std::string_view key) {
    std::lock_guard lock(m_Mutex);
    const auto found = m_Entries.find(key);
    // Nothing to remove means nothing to write; the result then tells whether the store is able to
    // save.
    if (found == m_Entries.end()) return m_Writable;
    m_Entries.erase(found);
    return Save();
}

void ProtectedStore::Load() {
    std::string error;
    m_Writable = EnsurePrivateFolder(m_Folder, error);
    if (!m_Writable) {
        m_Damaged = true;
        Debug::LogError("protected store " + m_Folder.string() + " is unusable: " + error +
                        "; secrets are kept in memory for this session");
        return;
    }
    const auto read = ReadPrivateFile(m_File);
    if (read.tightened)
        Debug::LogWarning("protected store " + m_File.string() + " had a mode other than 0600; set to 0600");
    // Normal on first use: the map stays empty, the store stays writable and the first Save
    // creates the file.
    if (read.status == PrivateRead::Status::Missing) return;
    if (read.status == PrivateRead::Status::Failed) {
        // Not ours to replace: the file may be fine and the failure passing, so leave it alone.
        m_Writable = false;
        m_Damaged = true;
        Debug::LogError("protected store " + read.error + "; secrets are kept in memory for this session");
        return;
    }
    auto entries = Parse(read.contents, error);
    if (entries) {
        m_Entries = std::move(*entries);
        return;
    }
    m_Damaged = true;
    std::string moveError;
    const auto aside = detail::MoveAside(m_File, moveError);
    // Saving is allowed once the malformed file has left its name; otherwise the next Save would
    // overwrite it.
    m_Writable = !aside.empty();
    Debug::LogError("protected store " + m_File.string() + " is malformed: " + error +
                    (aside.empty() ? "; cannot move it aside (" + moveError + ")"
                                   : "; moved aside to " + aside.string()));
}

bool ProtectedStore::Save() {
    if (!m_Writable) return false;  // the reason was logged when the store opened
    std::string contents(kHeader);
    contents += '\n';
    for (const auto& [key, value] : m_Entries) contents += Escape(key) + '=' + Escape(value) + '\n';
    std::string error;
    // Checked on every write too: the folder may have been removed or opened up while we ran.
    const bool saved =
        EnsurePrivateFolder(m_Folder, error) && WritePrivateFileAtomically(m_File, contents, error);
    if (!saved) Debug::LogError("protected store " + m_File.string() + ": cannot save: " + error);
    return saved;
}

}  // namespace engine
