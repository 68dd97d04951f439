/*
 * Writes log entries to stderr and passes them on to registered listeners. The public logging
 * calls all funnel into Debug::Write, which holds one mutex while it prints and calls the
 * listeners, so entries from different threads never interleave. AssertionFailed logs through the
 * same path and then ends the process.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, LogListener>> listeners;
    // Ids start at 1 and only count up, so an old id cannot remove a listener added later.
    std::uint64_t nextId = 1;
    LogType consoleLevel = LogType::Log;
};

// Leaked on purpose: background threads may log during static destruction.
LogState& State() {
    static auto* state = new LogState;
    return *state;
}

}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log:
            return "Log";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Exception:
            return "Exception";
        case LogType::Assertion:
            return "Assertion";
    }
    // Reached only for a value outside the enum, since the switch handles each enumerator.
    return "Log";
}

void Debug::Write(LogType type, std::string_view message) {
    // The mutex is not recursive, so a listener must not add or remove listeners or set the
    // console level from inside its call either.
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Relies on the declaration order of LogType: with the level at Error, a Warning compares
    // lower and is not printed, while an Assertion still is.
    if (type >= state.consoleLevel) {
        // The views need not end in a NUL, so the precision argument bounds each one.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogTypeName(type).size()),
                     LogTypeName(type).data(), static_cast<int>(message.size()), message.data());
    }
    for (auto& [id, listener] : state.listeners) listener(type, message);
}

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}
void Debug::LogAssertion(std::string_view message) {
    Write(LogType::Assertion, message);
}
void Debug::LogException(const std::exception& error) {
    Write(LogType::Exception, error.what());
}

void Debug::LogException(std::exception_ptr error) {
    try {
        // Rethrowing is the only way to see what the pointer holds; it must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogException(e);
    } catch (...) {
        Write(LogType::Exception, "unknown exception");
    }
}

std::uint64_t Debug::AddListener(LogListener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(std::uint64_t id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Debug::SetConsoleLevel(LogType minimum) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleLevel = minimum;
}

void AssertionFailed(std::string_view condition, std::string_view message, const char* file, int line) {
    std::string text = std::string(message) + " (" + std::string(condition) + " failed at " + file + ":" +
                       std::to_string(line) + ")";
    Debug::LogAssertion(text);
    std::abort();
}

}  // namespace engine
