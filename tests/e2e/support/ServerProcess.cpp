/*
 * Runs a server program as a child process and controls it with signals. Launch spawns it with a
 * pipe on its output and reads the two lines that name its URLs; the ports found there are stored,
 * and Restart hands them back to Launch. m_Child is set only once both URLs are known, so for the
 * other methods a null m_Child means there is no server to signal.
 */
#include "tests/e2e/support/ServerProcess.h"

#include <chrono>
#include <poll.h>
#include <regex>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tindra::e2e {

/// The spawned program with its standard output on a pipe (standard error goes to the test's).
struct ServerProcess::Child {
    pid_t pid = -1;
    int out = -1;
    std::string buffer;

    // Also runs when Launch throws after the spawn, so a half-started server is killed and reaped.
    // The pid check matters because kill with -1 would signal every process the user may signal.
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGCONT);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) close(out);
    }

    // Returns the next line without its newline, or an empty string on timeout, end of output or
    // read error. Bytes after the newline stay in the buffer: a chunk "a\nb\n" gives "a" now and
    // "b" on the next call without polling.
    std::string ReadLine(std::chrono::milliseconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true) {
            if (std::size_t end = buffer.find('\n'); end != std::string::npos) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd descriptor{out, POLLIN, 0};
            // The time left is checked first because poll takes a negative timeout as "wait
            // forever".
            if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) return {};
            char chunk[512];
            ssize_t size = read(out, chunk, sizeof(chunk));
            if (size <= 0) return {};
            buffer.append(chunk, static_cast<std::size_t>(size));
        }
    }
};

ServerProcess::ServerProcess(std::string salt, std::vector<std::string> extraArguments)
    : m_Salt(std::move(salt)), m_ExtraArguments(std::move(extraArguments)) {
    // With zeros the server picks free ports itself; Launch learns them from the printed URLs.
    Launch(0, 0);
}

ServerProcess::~ServerProcess() = default;

bool ServerProcess::IsRunning() const {
    return m_Child != nullptr;
}

void ServerProcess::Launch(int port, int timePort) {
    std::vector<std::string> argv{
        TINDRA_SERVER_EXE, "--port", std::to_string(port),     "--time-port", std::to_string(timePort),
        "--salt",          m_Salt,   "--allow-test-endpoints", "--threads",   "8"};
    argv.insert(argv.end(), m_ExtraArguments.begin(), m_ExtraArguments.end());
    // These point into the strings of argv, which must not change or grow until the spawn is done.
    std::vector<char*> pointers;
    for (std::string& text : argv) pointers.push_back(text.data());
    pointers.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    auto child = std::make_unique<Child>();
    int result = posix_spawn(&child->pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, read reports the end of output as soon as the child
    // exits instead of waiting out the timeout.
    close(pipeEnds[1]);
    child->out = pipeEnds[0];
    if (result != 0) {
        // After a failed spawn the pid is unspecified, and ~Child must not signal it.
        child->pid = -1;
        throw std::runtime_error("cannot start " + argv[0]);
    }

    static const std::regex game(R"(game server (https?://[^:]+:(\d+)/v)\s*$)");
    static const std::regex time(R"(time service (https?://[^:]+:(\d+)/v1/now)\s*$)");
    std::string baseUrl;
    std::string timeUrl;
    // The two lines may come in either order, and each gets up to ten seconds.
    for (int line = 0; line < 2; ++line) {
        std::string text = child->ReadLine(std::chrono::seconds(10));
        std::smatch match;
        if (std::regex_search(text, match, game)) {
            baseUrl = match[1];
            m_Port = std::stoi(match[2]);
        } else if (std::regex_search(text, match, time)) {
            timeUrl = match[1];
            m_TimePort = std::stoi(match[2]);
        }
    }
    if (baseUrl.empty() || timeUrl.empty()) throw std::runtime_error("tindra-server printed no URLs");
    m_BaseUrl = baseUrl;
    m_TimeUrl = timeUrl;
    m_Child = std::move(child);
}

void ServerProcess::Stop() {
    if (!m_Child) return;
    // A process frozen by Pause keeps SIGTERM pending until it continues, so without this the
    // waitpid below would never return.
    kill(m_Child->pid, SIGCONT);
    kill(m_Child->pid, SIGTERM);
    waitpid(m_Child->pid, nullptr, 0);
    // The pid is reaped and may be reused by the system, so ~Child must not signal it.
    m_Child->pid = -1;
    m_Child.reset();
}

void ServerProcess::Restart() {
    Stop();
    // The old listener's port may linger briefly; retry the bind for a moment.
    for (int attempt = 0;; ++attempt) {
        try {
            Launch(m_Port, m_TimePort);
            return;
        } catch (const std::exception&) {
            // Attempts 0 to 50 make 51 launches with 50 pauses of 100 ms; the last failure goes to
            // the caller.
            if (attempt >= 50) throw;
            usleep(100 * 1000);
        }
    }
}

void ServerProcess::Pause() {
    if (m_Child) kill(m_Child->pid, SIGSTOP);
}

void ServerProcess::Resume() {
    if (m_Child) kill(m_Child->pid, SIGCONT);
}

}  // namespace tindra::e2e
