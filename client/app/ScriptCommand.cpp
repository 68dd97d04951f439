/*
 * Turns script text into a list of checked commands. ParseScript goes line by line, takes the
 * first word as the command name, looks up its kind and leaves the remaining words to
 * ParseArguments, which fills in the fields that kind uses. Problems travel back as message text,
 * and the first one ends the parse, so the caller gets either every command or a single error.
 */
#include "client/app/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

namespace tindra::app {
namespace {

// The carriage return is in the set because getline leaves it on lines with Windows endings. The
// result is a view into the argument's storage, empty when there are only blanks.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits off the first blank-separated word; `rest` keeps everything after the blanks that follow it.
std::string_view NextWord(std::string_view& rest) {
    // With "drag A/B 0 1" the word is "drag" and `rest` becomes "A/B 0 1". After the last word
    // `rest` is empty, and a further call returns an empty word, which callers take as a missing
    // argument.
    rest = Trim(rest);
    const auto end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    const auto next = rest.find_first_not_of(" \t");
    rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next);
    return word;
}

// The whole word has to be a number: "1.5s" stops at the "s" and is refused. from_chars also reads
// "inf" and "nan", hence the check for a finite value.
std::optional<double> ParseNumber(std::string_view word) {
    double value = 0;
    const auto* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    if (word.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Turns a backslash followed by "n" into one line break; other backslashes, including one at the
// very end, are copied as they are.
std::string LineBreaks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

using Kind = ScriptCommand::Kind;

// "key" maps straight to KeyBack; ParseArguments then insists that the word after it is "back".
const std::map<std::string_view, Kind, std::less<>> kCommands = {
    {"wait", Kind::Wait},
    {"wait-for", Kind::WaitFor},
    {"click", Kind::Click},
    {"type", Kind::Type},
    {"drag", Kind::Drag},
    {"key", Kind::KeyBack},
    {"quit", Kind::Quit},
    {"expect-text", Kind::ExpectText},
    {"expect-match", Kind::ExpectMatch},
    {"expect-active", Kind::ExpectActive},
    {"expect-absent", Kind::ExpectAbsent},
    {"screenshot", Kind::Screenshot},
};

// Fills `command` from the words after the command name; the error message, or empty when it parsed.
std::string ParseArguments(ScriptCommand& command, std::string_view rest) {
    // Lists the kinds without a PATH, so a newly added kind requires one unless it is named here.
    const bool needsPath = command.kind != Kind::Wait && command.kind != Kind::KeyBack &&
                           command.kind != Kind::Quit && command.kind != Kind::Screenshot;
    if (needsPath) {
        command.path = std::string(NextWord(rest));
        if (command.path.empty()) return "a PATH is missing";
    }
    switch (command.kind) {
        case Kind::Wait:
        case Kind::WaitFor: {
            std::string_view word = NextWord(rest);
            // Only wait-for has a default time. A bare "wait" goes on to ParseNumber, which
            // refuses the empty word.
            if (word.empty() && command.kind == Kind::WaitFor) {
                command.seconds = kActionTimeoutSeconds;
                break;
            }
            const auto seconds = ParseNumber(word);
            if (!seconds || *seconds < 0) return "SECONDS must be a number of at least 0";
            command.seconds = *seconds;
            break;
        }
        case Kind::Drag:
            for (float& fraction : command.fractions) {
                const auto value = ParseNumber(NextWord(rest));
                if (!value) return "drag needs four numbers FX0 FY0 FX1 FY1 after the PATH";
                fraction = static_cast<float>(*value);
            }
            break;
        case Kind::KeyBack:
            if (NextWord(rest) != "back") return "the only key is \"back\"";
            break;
        case Kind::Type:
            // Free text takes the whole remainder with its inner blanks, so these cases return
            // before the check for leftover words. It may be empty, which allows clearing a field
            // or expecting no text.
            command.text = std::string(rest);
            return {};
        case Kind::ExpectText:
            command.text = LineBreaks(rest);
            return {};
        case Kind::ExpectMatch:
            if (rest.empty()) return "a REGEX is missing";
            command.text = std::string(rest);
            // Compiling here reports a bad pattern before the game is driven, and the driver can
            // reuse the compiled one.
            try {
                command.pattern = std::regex(command.text, std::regex::ECMAScript);
            } catch (const std::regex_error& error) {
                return std::string("the REGEX does not compile: ") + error.what();
            }
            return {};
        case Kind::Screenshot:
            if (rest.empty()) return "a FILE is missing";
            // The file name is all that remains, so it may contain blanks.
            command.file = std::string(rest);
            return {};
        default:
            break;
    }
    // Reached by the commands with a fixed number of arguments: "click A B" fails with unexpected
    // "B" at the end.
    if (!Trim(rest).empty()) return "unexpected \"" + std::string(Trim(rest)) + "\" at the end";
    return {};
}

}  // namespace

std::variant<std::vector<ScriptCommand>, ScriptError> ParseScript(std::istream& input) {
    std::vector<ScriptCommand> commands;
    std::string raw;
    // Skipped lines are counted too, so the number matches what an editor shows.
    for (int line = 1; std::getline(input, raw); ++line) {
        std::string_view text = Trim(raw);
        if (text.empty() || text.front() == '#') continue;
        ScriptCommand command;
        command.line = line;
        command.source = std::string(text);
        // `rest` and `name` point into `raw`, which the next getline overwrites; whatever a
        // command keeps must be copied into its own strings.
        std::string_view rest = text;
        const std::string_view name = NextWord(rest);
        const auto found = kCommands.find(name);
        if (found == kCommands.end())
            return ScriptError{line, "unknown command \"" + std::string(name) + "\""};
        command.kind = found->second;
        if (auto problem = ParseArguments(command, rest); !problem.empty()) {
            return ScriptError{line, std::string(name) + ": " + problem};
        }
        commands.push_back(std::move(command));
    }
    // getline also stops at a normal end of file; only bad() tells a read error from that.
    if (input.bad()) return ScriptError{0, "the script cannot be read"};
    return commands;
}

}  // namespace tindra::app
