/*
 * Runs a throwaway PostgreSQL cluster by shelling out to initdb and pg_ctl, and creates databases
 * on it through libpq. The constructor finds the binaries, makes a folder, chooses the user to run
 * as, initialises the cluster and starts it on a probed port. NewDatabase and the destructor then
 * work from the folder, command prefix and port stored there. SharedPostgres keeps one such
 * cluster for the whole process.
 */
#include "tests/server/support/PostgresInstance.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace tindra::server::testing {
namespace {

std::string FindBinFolder() {
    std::error_code error;
    std::string found;
    // With the error_code overload a missing folder gives an empty loop instead of a filesystem
    // exception, so the caller gets the install hint below.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        if (std::filesystem::exists(entry.path() / "bin" / "initdb")) found = (entry.path() / "bin").string();
    }
    if (found.empty())
        throw std::runtime_error(
            "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb); "
            "run scripts/install-deps.sh");
    return found;
}

// Binds to port 0 so that the kernel picks a free port, then reads the choice back with
// getsockname. The socket is closed before returning so that the server can bind the port, which
// is therefore not reserved in between.
std::uint16_t FreeLoopbackPort() {
    int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (sock < 0 || ::bind(sock, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (sock >= 0) ::close(sock);
        throw std::runtime_error("no free loopback port for PostgreSQL");
    }
    ::close(sock);
    return ntohs(address.sin_port);
}

void Run(const std::string& command, const std::string& what) {
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("PostgreSQL test instance: " + what + " failed: " + command);
}

}  // namespace

PostgresInstance::PostgresInstance() : m_Bin(FindBinFolder()) {
    char pattern[] = "/tmp/tindra-pg-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a folder for PostgreSQL");
    m_Folder = pattern;
    if (::geteuid() == 0) {
        const passwd* user = ::getpwnam("postgres");
        if (user == nullptr)
            throw std::runtime_error("running as root, but there is no postgres user to run PostgreSQL");
        // mkdtemp makes the folder with mode 0700 for root, so without the new owner initdb, run
        // as postgres, could not write into it.
        if (::chown(m_Folder.c_str(), user->pw_uid, user->pw_gid) != 0)
            throw std::runtime_error("cannot give " + m_Folder.string() + " to the postgres user");
        m_AsUser = "runuser -u postgres -- ";
    }
    const std::string data = (m_Folder / "data").string();
    Run(m_AsUser + m_Bin + "/initdb -D " + data + " -U tindra --auth=trust -E UTF8 --no-sync >" +
            (m_Folder / "initdb.log").string() + " 2>&1",
        "initdb");
    // Ports can be taken between the probe and the start; a few tries cover that.
    for (int attempt = 0;; ++attempt) {
        m_Port = FreeLoopbackPort();
        // The Unix socket goes into the instance's own folder, away from any system-wide server.
        // Durability does not matter for data that is deleted with the instance, hence fsync=off.
        const std::string options = "-p " + std::to_string(m_Port) + " -k " + m_Folder.string() +
                                    " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=300";
        // The -w flag makes pg_ctl wait, up to 60 seconds, until the server is ready, so success
        // here means NewDatabase can connect.
        const std::string command = m_AsUser + m_Bin + "/pg_ctl -D " + data + " -w -t 60 -l " +
                                    (m_Folder / "server.log").string() + " -o '" + options +
                                    "' start >/dev/null";
        if (std::system(command.c_str()) == 0) break;
        // Attempts count from 0, so the third failure throws. A throwing constructor runs no
        // destructor, which leaves the log named here in place to be read.
        if (attempt == 2)
            throw std::runtime_error("PostgreSQL test instance did not start; see " +
                                     (m_Folder / "server.log").string());
    }
}

PostgresInstance::~PostgresInstance() {
    // The server has to stop before its folder is removed. Immediate mode skips the clean
    // shutdown, as the data is not kept.
    std::string command = m_AsUser + m_Bin + "/pg_ctl -D " + (m_Folder / "data").string() +
                          " -m immediate stop >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) { /* already gone; the folder is removed all the same */
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
}

std::string PostgresInstance::NewDatabase() {
    const std::string base = "postgresql://tindra@127.0.0.1:" + std::to_string(m_Port) + "/";
    const std::string name = "test_" + std::to_string(++m_Databases);
    PGconn* conn = PQconnectdb((base + "postgres").c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq owns the message text and frees it in PQfinish, so it is copied first.
        std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot reach the PostgreSQL test instance: " + message);
    }
    PGresult* result = PQexec(conn, ("CREATE DATABASE " + name).c_str());
    const bool created = PQresultStatus(result) == PGRES_COMMAND_OK;
    std::string message = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (!created) throw std::runtime_error("cannot create a test database: " + message);
    return base + name;
}

PostgresInstance& SharedPostgres() {
    static PostgresInstance instance;
    return instance;
}

bool TestsUsePostgres() {
    const char* engine = std::getenv("TINDRA_TEST_ENGINE");
    return engine != nullptr && std::string(engine) == "postgresql";
}

}  // namespace tindra::server::testing
