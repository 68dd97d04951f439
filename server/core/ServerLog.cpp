/*
 * Passes each line to the sink, or to standard error without one, one line at a time.
 */
#include "server/core/ServerLog.h"

#include <cstdio>

namespace tindra::server {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

ServerLog::ServerLog(LogSink sink) : m_Sink(std::move(sink)) {}

void ServerLog::Write(LogLevel level, std::string_view line) {
    // Held while the sink runs, so a sink must not write to this log: the mutex is not recursive.
    std::lock_guard lock(m_Mutex);
    if (m_Sink) {
        m_Sink(level, line);
        return;
    }
    // A string_view need not end in NUL, so its length goes in as the precision.
    std::fprintf(stderr, "tindra-server [%s] %.*s\n", LevelName(level), static_cast<int>(line.size()),
                 line.data());
}

}  // namespace tindra::server
