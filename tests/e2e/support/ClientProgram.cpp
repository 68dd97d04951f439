/*
 * Starts the client program as a child process, sends its output to a file and polls until it
 * exits or the time limit passes. A child that was killed, ended by a signal or never started
 * leaves the status at -1.
 */
#include "tests/e2e/support/ClientProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace tindra::e2e {

RunResult RunClient(const engine::testing::TempFolder& folder, std::vector<std::string> args,
                    std::chrono::seconds limit) {
    args.insert(args.begin(), TINDRA_CLIENT_EXE);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change from here on.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto log = folder / "client-output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Has to follow the opening of descriptor 1, so that errors land in the same log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    if (spawned != 0) {
        result.output = "cannot start " + args[0];
        return result;
    }
    // Waiting for another process, not for game time: poll its exit up to the limit.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child, which would otherwise remain as a zombie.
            waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.output = engine::testing::ReadFile(log);
    return result;
}

}  // namespace tindra::e2e
