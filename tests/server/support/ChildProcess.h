#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tindra::server::testing {

/// A program started with its standard output and error on pipes; killed with SIGKILL if still running
/// when destroyed.
class ChildProcess {
public:
    /// Starts `program` with `arguments` and exactly the environment `environment` ("NAME=value").
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The next line of standard output, without its line feed; empty at the end or after `timeout`.
    std::string ReadLine(std::chrono::milliseconds timeout);
    /// All standard error up to the end (call once the program has ended or will end).
    std::string ReadAllErrors();
    /// Sends `signal`.
    void Signal(int signal);
    /// Waits for the end; the exit code, or 128 + the signal that ended it.
    int Wait();

private:
    pid_t m_Pid = -1;
    int m_Out = -1;
    int m_Err = -1;
    std::string m_Buffer;
};

}  // namespace tindra::server::testing
