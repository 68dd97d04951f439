/*
 * Runs a program as a child process and lets a test read its output, signal it and collect its
 * exit code. The constructor connects the child's output and error to two pipes and keeps their
 * read ends; ReadLine takes lines from the first through a buffer, and ReadAllErrors drains the
 * second. Wait reaps the child, and otherwise the destructor kills and reaps it.
 */
#include "tests/server/support/ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tindra::server::testing {
namespace {

// The pointers refer into the given strings, which must stay alive and unchanged until the spawn.
// The closing null marks the end of the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment) {
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = environment;
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(envp);
    int result =
        posix_spawn(&m_Pid, program.c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends, or reads would not see the end of the output after
    // the child exits.
    close(out[1]);
    close(err[1]);
    m_Out = out[0];
    m_Err = err[0];
    if (result != 0) throw std::runtime_error("cannot start " + program);
}

ChildProcess::~ChildProcess() {
    if (m_Pid > 0) {
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
    }
    close(m_Out);
    close(m_Err);
}

std::string ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // One read may bring several lines, so buffered text is served before the pipe is asked
        // again.
        std::size_t end = m_Buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = m_Buffer.substr(0, end);
            m_Buffer.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        pollfd descriptor{m_Out, POLLIN, 0};
        // The deadline covers the whole call, not each read. On a timeout a partial line stays in
        // the buffer for the next call.
        if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) return {};
        char chunk[512];
        ssize_t size = read(m_Out, chunk, sizeof(chunk));
        if (size <= 0) return {};
        m_Buffer.append(chunk, static_cast<std::size_t>(size));
    }
}

std::string ChildProcess::ReadAllErrors() {
    std::string text;
    char chunk[512];
    ssize_t size = 0;
    while ((size = read(m_Err, chunk, sizeof(chunk))) > 0) text.append(chunk, static_cast<std::size_t>(size));
    return text;
}

void ChildProcess::Signal(int signal) {
    kill(m_Pid, signal);
}

int ChildProcess::Wait() {
    int status = 0;
    waitpid(m_Pid, &status, 0);
    // Tells the destructor that the child is already reaped, so it doesn't signal a process id the
    // system may have reused.
    m_Pid = -1;
    // A child ended by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace tindra::server::testing
