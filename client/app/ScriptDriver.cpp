/*
 * Plays parsed commands on the running game and turns the outcome into an exit status. Run
 * announces each command, passes it to Execute and stops at the first non-empty failure text.
 * Execute finds the target by path, then acts on it through the host's UiDriver or compares its
 * state with what the script expects. Waits run frames of the host, so the game goes on meanwhile.
 */
#include "client/app/ScriptDriver.h"

#include <exception>
#include <sstream>

#include "client/app/GameHost.h"
#include "engine/automation/UiDriver.h"
#include "engine/scene/GameObject.h"

namespace tindra::app {
namespace {

namespace automation = engine::automation;
using Kind = ScriptCommand::Kind;

// Shows line breaks and quotes so a text reads on one line.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"') {
            out += "\\\"";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

ScriptDriver::ScriptDriver(GameHost& host, std::vector<ScriptCommand> commands, std::ostream& out,
                           std::ostream& err)
    : m_Host(host), m_Commands(std::move(commands)), m_Out(out), m_Err(err) {}

int ScriptDriver::Run() {
    for (const auto& command : m_Commands) {
        // std::endl flushes the line before the command starts, so the output names the running
        // command even if it hangs or crashes.
        m_Out << "script line " << command.line << ": " << command.source << std::endl;
        bool quit = false;
        std::string failure;
        try {
            failure = Execute(command, quit);
        } catch (const std::exception& error) {
            // An exception fails just like an unmet expectation, with the script line attached.
            failure = std::string("error: ") + error.what();
        }
        // Wait returns empty even when a closed window cut it short, so the closing is caught
        // here. A command's own failure text takes precedence.
        if (failure.empty() && m_Host.QuitRequested()) failure = "the window was closed";
        if (!failure.empty()) {
            m_Err << "script failed at line " << command.line << ": " << command.source << "\n  " << failure
                  << std::endl;
            return kFailed;
        }
        // The commands after `quit` are skipped, and the run still counts as finished.
        if (quit) break;
    }
    m_Out << "script finished" << std::endl;
    return kFinished;
}

std::string ScriptDriver::Execute(const ScriptCommand& command, bool& quit) {
    engine::GameObject* object = command.path.empty() ? nullptr : automation::FindByPath(command.path);
    const bool acts = command.kind == Kind::Click || command.kind == Kind::Type || command.kind == Kind::Drag;
    if (acts) {
        if (auto failure = WaitUntilActionable(command); !failure.empty()) return failure;
        // Looked up again because frames may have run during the wait, and the object found before
        // it may have been replaced.
        object = automation::FindByPath(command.path);
    }
    auto& driver = m_Host.Driver();
    switch (command.kind) {
        case Kind::Wait: {
            const double end = m_Host.Now() + command.seconds;
            // The 1e-9 absorbs rounding in the summed frame times, so a wait that ends on a frame
            // boundary does not cost one more frame. For example, "wait 0.5" takes 30 frames, and
            // "wait 0" takes none.
            while (m_Host.Now() + 1e-9 < end && m_Host.Frame()) {
            }
            return {};
        }
        case Kind::WaitFor:
            return WaitFor(command);
        case Kind::Click:
            driver.Click(*object);
            return {};
        case Kind::Type:
            driver.ReplaceText(*object, command.text);
            return {};
        case Kind::Drag:
            driver.DragAcross(*object, {command.fractions[0], command.fractions[1]},
                              {command.fractions[2], command.fractions[3]});
            return {};
        case Kind::KeyBack:
            driver.PressBack();
            return {};
        case Kind::Quit:
            quit = true;
            return {};
        case Kind::ExpectText:
        case Kind::ExpectMatch: {
            // Expectations look once and run no frames; a script that needs time puts a wait-for
            // before them. expect-text compares the whole text, while expect-match is content with
            // a match anywhere in it.
            if (object == nullptr) return automation::DescribePresence(object);
            const std::string text = automation::ReadText(*object);
            const bool ok = command.kind == Kind::ExpectText ? text == command.text
                                                             : std::regex_search(text, command.pattern);
            return ok ? std::string() : "the text is " + Quoted(text);
        }
        case Kind::ExpectActive:
            return automation::IsActive(object) ? std::string() : automation::DescribePresence(object);
        case Kind::ExpectAbsent:
            // The exact opposite of expect-active: an object that exists but is not active also
            // counts as absent.
            return automation::IsActive(object) ? automation::DescribePresence(object) : std::string();
        case Kind::Screenshot:
            if (!m_Host.Screenshot(command.file))
                return "the frame could not be saved to " + command.file.string();
            m_Out << "screenshot saved to " << command.file.string() << std::endl;
            return {};
    }
    // Every Kind returns inside the switch; this covers a value outside the enum.
    return "unknown command";
}

std::string ScriptDriver::WaitUntilActionable(const ScriptCommand& command) {
    // The driver gets a lookup instead of a pointer, so it can find the object anew while frames
    // pass.
    const auto result = m_Host.Driver().WaitUntilActionable(
        [&command] { return automation::FindByPath(command.path); }, kActionTimeoutSeconds);
    if (result.Ready()) return {};
    // Tested before the message is built, because a wait ended by closing the window would
    // otherwise be reported as a timeout.
    if (m_Host.QuitRequested()) return "the window was closed";
    std::ostringstream message;
    message << "not actionable after " << kActionTimeoutSeconds << " s: " << automation::Describe(result);
    return message.str();
}

std::string ScriptDriver::WaitFor(const ScriptCommand& command) {
    const double end = m_Host.Now() + command.seconds;
    // The object is checked before the time, so one that is already active passes without a frame,
    // and a limit of 0 s still gets one check. The lookup is repeated each round because the
    // object may appear during a frame.
    for (;;) {
        engine::GameObject* object = automation::FindByPath(command.path);
        if (automation::IsActive(object)) return {};
        if (m_Host.Now() + 1e-9 >= end) {
            std::ostringstream message;
            message << "not active after " << command.seconds
                    << " s: " << automation::DescribePresence(object);
            return message.str();
        }
        if (!m_Host.Frame()) return "the window was closed";
    }
}

}  // namespace tindra::app
