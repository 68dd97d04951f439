/*
 * Checks a URL and hands it to the installed launcher, or to xdg-open when none is set. Refusal
 * runs before either, so a custom launcher gets only URLs that passed the same checks. Started
 * xdg-open processes are remembered in Pending and collected at the next spawn.
 */
#include "engine/platform/OpenUrl.h"

#include <algorithm>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

UrlLauncher& Launcher() {
    static UrlLauncher launcher;
    return launcher;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

// Empty when the URL may be opened, else why not.
std::string Refusal(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return "only http and https URLs are opened";
    if (rest.empty() || rest.front() == '/') return "the URL has no host";
    const bool unsafe = std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; the cast lets UTF-8 bytes through.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    if (unsafe) return "the URL holds whitespace or control characters";
    return {};
}

// Launchers that have not exited yet; reaped on later calls so they do not linger as zombies.
std::vector<pid_t>& Pending() {
    static std::vector<pid_t> pending;
    return pending;
}

void ReapFinished() {
    auto& pending = Pending();
    // waitpid returns 0 while the child still runs, which keeps it listed; an exited child or an
    // error removes it.
    std::erase_if(pending, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool SpawnXdgOpen(const std::string& url) {
    ReapFinished();
    // argv needs writable char pointers, hence the local copies.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno. Success says nothing about how xdg-open
    // later exits.
    const int failure = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failure != 0) {
        Debug::LogError("cannot open " + url + ": xdg-open did not start: " + std::strerror(failure));
        return false;
    }
    Pending().push_back(pid);
    return true;
}

}  // namespace

bool OpenUrl(std::string_view url) {
    if (const auto refusal = Refusal(url); !refusal.empty()) {
        // Control characters would break the log line, so they are shown as '?'.
        std::string shown(url);
        std::replace_if(
            shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
        Debug::LogError("refusing to open \"" + shown + "\": " + refusal);
        return false;
    }
    const std::string text(url);
    return Launcher() ? Launcher()(text) : SpawnXdgOpen(text);
}

void SetUrlLauncher(UrlLauncher launcher) {
    Launcher() = std::move(launcher);
}

}  // namespace engine
