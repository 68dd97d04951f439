#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tindra::server::testing {

/// A PostgreSQL server of the test's own: a cluster made by initdb in a temporary folder, started by pg_ctl
/// on a free loopback port (as the postgres user when the test runs as root, since PostgreSQL refuses
/// root), stopped and removed when the object ends. No running service is needed. Throws
/// std::runtime_error saying what failed when it cannot start, so the test fails rather than skips.
class PostgresInstance {
public:
    PostgresInstance();
    ~PostgresInstance();
    PostgresInstance(const PostgresInstance&) = delete;
    PostgresInstance& operator=(const PostgresInstance&) = delete;

    /// Creates an empty database and returns its postgresql:// URI.
    std::string NewDatabase();
    std::uint16_t Port() const { return m_Port; }

private:
    std::filesystem::path m_Folder;
    std::string m_Bin;     // folder of initdb and pg_ctl
    std::string m_AsUser;  // command prefix that runs as the postgres user, or empty
    std::uint16_t m_Port = 0;
    int m_Databases = 0;
};

/// One instance per test process, started on first use.
PostgresInstance& SharedPostgres();

/// True when this test run's servers use PostgreSQL (TINDRA_TEST_ENGINE=postgresql), else SQLite.
bool TestsUsePostgres();

}  // namespace tindra::server::testing
