#pragma once

#include <array>
#include <filesystem>
#include <istream>
#include <regex>
#include <string>
#include <variant>
#include <vector>

namespace tindra::app {

/// How long `wait-for` waits by default, and `click`, `type` and `drag` for their target to be actionable.
inline constexpr double kActionTimeoutSeconds = 10.0;

/// One line of a UI script (see the README's "Script driver" section for the language).
struct ScriptCommand {
    enum class Kind {
        Wait,
        WaitFor,
        Click,
        Type,
        Drag,
        KeyBack,
        Quit,
        ExpectText,
        ExpectMatch,
        ExpectActive,
        ExpectAbsent,
        Screenshot
    };
    Kind kind = Kind::Quit;
    int line = 0;        // 1-based line number in the file
    std::string source;  // the line as written, trimmed, for messages
    std::string path;    // object path, for the commands that take one
    std::string text;    // type / expect-text (with "\n" already a line break) / expect-match pattern
    double seconds = 0;  // wait, wait-for
    std::array<float, 4> fractions{};  // drag: FX0 FY0 FX1 FY1
    std::regex pattern;                // expect-match, compiled when parsed
    std::filesystem::path file;        // screenshot
};

/// Why a script cannot run: the line (0 when the file itself is the problem) and what is wrong with it.
struct ScriptError {
    int line = 0;
    std::string message;
};

/// Parses a whole script: one command a line; blank lines and lines whose first non-blank character is
/// '#' are skipped. Every command is checked before any runs, so a malformed line never leaves a game
/// half driven. Pure.
std::variant<std::vector<ScriptCommand>, ScriptError> ParseScript(std::istream& input);

}  // namespace tindra::app
