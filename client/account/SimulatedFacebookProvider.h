#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "client/account/FacebookProvider.h"

namespace tindra {

/// The desktop stand-in for the Facebook SDK: every answer comes from a worker thread after `delay` of
/// real time, as the SDK's would. Init succeeds; a login answers with the settings' facebookTestId; the
/// Graph query "me?fields=name" answers {"name": facebookTestName} (the identity is read from the settings
/// when the call is made). Destroying the provider drops answers not yet given (their callbacks never run).
class SimulatedFacebookProvider : public IFacebookProvider {
public:
    explicit SimulatedFacebookProvider(std::chrono::milliseconds delay = std::chrono::milliseconds(200));
    /// Stops and joins the workers.
    ~SimulatedFacebookProvider() override;
    SimulatedFacebookProvider(const SimulatedFacebookProvider&) = delete;
    SimulatedFacebookProvider& operator=(const SimulatedFacebookProvider&) = delete;

    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHide) override;
    bool IsInitialized() const override { return m_Initialized; }
    bool IsLoggedIn() const override { return m_LoggedIn; }
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(FacebookLoginResult)> callback) override;
    void API(std::string query, std::string method, std::map<std::string, std::string> formData,
             std::function<void(FacebookGraphResult)> callback) override;
    void LogOut() override { m_LoggedIn = false; }

private:
    /// Runs `work` on a worker thread once the delay has passed, unless the provider is destroyed first.
    void RunLater(std::function<void()> work);

    std::chrono::milliseconds m_Delay;
    std::atomic<bool> m_Initialized{false};
    std::atomic<bool> m_LoggedIn{false};
    std::mutex m_Lock;
    std::vector<std::jthread> m_Workers;
};

}  // namespace tindra
