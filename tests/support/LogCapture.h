#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

/// Records every log entry while alive, so tests can assert on expected errors.
class LogCapture {
public:
    struct Entry {
        LogType type;
        std::string message;
    };

    LogCapture();

    std::vector<Entry> Entries() const;
    /// Entries of this type whose message contains the fragment.
    int Count(LogType type, const std::string& fragment = "") const;

private:
    mutable std::mutex m_Mutex;
    std::vector<Entry> m_Entries;
    ScopedLogListener m_Listener;
};

}  // namespace engine::testing
