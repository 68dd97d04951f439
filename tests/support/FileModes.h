#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace engine::testing {

/// The permission bits of `path` (not following a final symbolic link); a failing expectation if missing.
inline mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

/// Sets a umask for the test's duration; a permissive one shows whether modes are set explicitly.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_Previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_Previous); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_Previous;
};

}  // namespace engine::testing
