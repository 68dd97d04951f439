#pragma once

#include <functional>
#include <mutex>
#include <string_view>

namespace tindra::server {

enum class LogLevel { Info, Warning, Error };

/// Where log lines go; called under the log's lock, from any worker thread.
using LogSink = std::function<void(LogLevel level, std::string_view line)>;

/// The server's log. Lines never carry tokens, digests, the salt or form values. Thread-safe.
class ServerLog {
public:
    /// Writes to `sink`, or to standard error when it is empty.
    explicit ServerLog(LogSink sink);

    void Info(std::string_view line) { Write(LogLevel::Info, line); }
    void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    void Error(std::string_view line) { Write(LogLevel::Error, line); }

private:
    void Write(LogLevel level, std::string_view line);

    std::mutex m_Mutex;
    LogSink m_Sink;
};

}  // namespace tindra::server
