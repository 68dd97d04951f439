#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Severity of an engine log entry.
enum class LogType : std::uint8_t { Log, Warning, Error, Exception, Assertion };

/// Text of a log type as it appears in console output ("Log", "Warning", ...).
std::string_view LogTypeName(LogType type);

/// Receives every log entry. Called on the thread that logged, under the log's lock, so a listener
/// must be quick and must not log itself.
using LogListener = std::function<void(LogType type, std::string_view message)>;

/// The engine log. Thread-safe. Entries go to stderr (unless muted) and to every listener.
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& error);
    static void LogException(std::exception_ptr error);
    static void LogAssertion(std::string_view message);
    static void Write(LogType type, std::string_view message);

    /// Registers a listener; the id removes it again.
    static std::uint64_t AddListener(LogListener listener);
    static void RemoveListener(std::uint64_t id);

    /// Entries below this level are not echoed to stderr (listeners still get everything).
    static void SetConsoleLevel(LogType minimum);
};

/// Registers a log listener for the lifetime of this object.
class ScopedLogListener {
public:
    explicit ScopedLogListener(LogListener listener) : m_Id(Debug::AddListener(std::move(listener))) {}
    ~ScopedLogListener() { Debug::RemoveListener(m_Id); }
    ScopedLogListener(const ScopedLogListener&) = delete;
    ScopedLogListener& operator=(const ScopedLogListener&) = delete;

private:
    std::uint64_t m_Id;
};

/// Fails loudly on a broken invariant: logs an assertion entry saying what the caller forgot, then aborts.
[[noreturn]] void AssertionFailed(std::string_view condition, std::string_view message, const char* file,
                                  int line);

}  // namespace engine

#define ENGINE_ASSERT(condition, message)                                                     \
    do {                                                                                      \
        if (!(condition)) ::engine::AssertionFailed(#condition, message, __FILE__, __LINE__); \
    } while (false)
