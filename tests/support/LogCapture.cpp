/*
 * Copies log messages into a list through a listener, with one mutex guarding both the recording
 * and the reads.
 */
#include "tests/support/LogCapture.h"

namespace engine::testing {

LogCapture::LogCapture()
    : m_Listener([this](LogType type, std::string_view message) {
          std::lock_guard lock(m_Mutex);
          m_Entries.push_back({type, std::string(message)});
      }) {}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(m_Mutex);
    return m_Entries;
}

int LogCapture::Count(LogType type, const std::string& fragment) const {
    std::lock_guard lock(m_Mutex);
    int count = 0;
    for (const auto& entry : m_Entries) {
        // An empty fragment is found in every message, so the default counts by type alone.
        if (entry.type == type && entry.message.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace engine::testing
