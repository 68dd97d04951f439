#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tindra::e2e {

/// A real `tindra-server` process (the TINDRA_SERVER_EXE build) on loopback with free ports, an in-memory
/// database, the test endpoints enabled, the given salt and any further flags. Starts in the constructor
/// (throws when the program does not print its two URLs in time); killed in the destructor. Test thread only.
class ServerProcess {
public:
    explicit ServerProcess(std::string salt = "e2e-salt-0123456789abcdef01234567",
                           std::vector<std::string> extraArguments = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// The game server's base URL ("http://127.0.0.1:P/v", "https://" with --tls-cert); stays the same across
    /// Restart().
    const std::string& BaseUrl() const { return m_BaseUrl; }
    /// The time service's URL ("http://127.0.0.1:T/v1/now").
    const std::string& TimeUrl() const { return m_TimeUrl; }
    const std::string& Salt() const { return m_Salt; }
    /// The loopback ports of the game server and the time service.
    int Port() const { return m_Port; }
    int TimePort() const { return m_TimePort; }
    bool IsRunning() const;

    /// Ends the process (SIGTERM, then waits); the ports stop answering. Harmless when stopped.
    void Stop();
    /// Starts it again on the same two ports (a fresh in-memory database).
    void Restart();
    /// Freezes the process (SIGSTOP): connections are accepted by the kernel but nothing answers until
    /// Resume() — a slow server without a failure.
    void Pause();
    void Resume();

private:
    struct Child;
    void Launch(int port, int timePort);

    std::string m_Salt;
    std::vector<std::string> m_ExtraArguments;
    std::string m_BaseUrl;
    std::string m_TimeUrl;
    int m_Port = 0;
    int m_TimePort = 0;
    std::unique_ptr<Child> m_Child;
};

/// The flags that make every new account start with `tokensAndDollars` ("1200000,12.00").
inline std::vector<std::string> NewAccountBalance(std::string tokensAndDollars) {
    return {"--new-account-balance", std::move(tokensAndDollars)};
}

}  // namespace tindra::e2e
