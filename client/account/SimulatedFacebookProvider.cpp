/*
 * Answers Facebook calls from the settings after a delay, without any network. Login and Graph
 * answers are built at once on the calling thread, and RunLater then delivers them from a worker
 * thread, so callers meet the same asynchronous order as with a real SDK. The destructor stops and
 * joins the workers, which lets their lambdas use `this`.
 */
#include "client/account/SimulatedFacebookProvider.h"

#include <condition_variable>
#include <stop_token>
#include <string>
#include <utility>

#include "client/core/GameConsts.h"

namespace tindra {

SimulatedFacebookProvider::SimulatedFacebookProvider(std::chrono::milliseconds delay) : m_Delay(delay) {}

SimulatedFacebookProvider::~SimulatedFacebookProvider() {
    std::vector<std::jthread> workers;
    {
        // The workers are moved out so that the lock isn't held while joining; a callback that
        // starts another call needs this lock in RunLater and would otherwise deadlock.
        std::lock_guard lock(m_Lock);
        workers = std::move(m_Workers);
    }
    // All are asked to stop before the first join, so their waits end together rather than one
    // after another.
    for (auto& worker : workers) worker.request_stop();
    // The jthreads join as they go out of scope.
}

void SimulatedFacebookProvider::RunLater(std::function<void()> work) {
    std::lock_guard lock(m_Lock);
    m_Workers.emplace_back([delay = m_Delay, work = std::move(work)](std::stop_token stop) {
        std::mutex waitLock;
        std::condition_variable_any wake;
        std::unique_lock waiting(waitLock);
        // The predicate is always false, so a spurious wake-up doesn't end the wait; only the full
        // delay or a stop request does.
        wake.wait_for(waiting, stop, delay, [] { return false; });
        // Work stopped during the delay is dropped and its callback never runs.
        if (!stop.stop_requested()) work();
    });
}

void SimulatedFacebookProvider::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    RunLater([this, onInitComplete = std::move(onInitComplete)] {
        // Set before the callback, so code it runs already sees the provider as initialised.
        m_Initialized = true;
        if (onInitComplete) onInitComplete();
    });
}

void SimulatedFacebookProvider::LogInWithReadPermissions(std::vector<std::string>,
                                                         std::function<void(FacebookLoginResult)> callback) {
    // Settings are read here, not on the worker, so a change during the delay doesn't affect this
    // answer.
    const Settings& settings = GameConsts::CurrentSettings();
    FacebookLoginResult result;
    if (settings.facebookTestOutcome == "cancel") {
        result.cancelled = true;
        result.rawResult = nlohmann::ordered_json{{"cancelled", true}}.dump();
    } else if (settings.facebookTestOutcome == "error") {
        result.error = "simulated login error";
        result.rawResult = nlohmann::ordered_json{{"error", result.error}}.dump();
    } else {
        // An empty test id answers as a login without "user_id".
        result.user_id = settings.facebookTestId;
        nlohmann::ordered_json raw = nlohmann::ordered_json::object();
        if (!result.user_id.empty()) raw["user_id"] = result.user_id;
        result.rawResult = raw.dump();
    }
    RunLater([this, result = std::move(result), callback = std::move(callback)]() mutable {
        m_LoggedIn = true;
        callback(std::move(result));
    });
}

void SimulatedFacebookProvider::API(std::string query, std::string, std::map<std::string, std::string>,
                                    std::function<void(FacebookGraphResult)> callback) {
    FacebookGraphResult result;
    // Only this exact query is known, and method and form fields are ignored. Any other query
    // yields an error text with an empty object, so rawResult is "{}".
    if (query == "me?fields=name") {
        result.resultDictionary = {{"name", GameConsts::CurrentSettings().facebookTestName}};
    } else {
        result.error = "unsupported query: " + query;
    }
    result.rawResult = result.resultDictionary.dump();
    RunLater([result = std::move(result), callback = std::move(callback)]() mutable {
        callback(std::move(result));
    });
}

}  // namespace tindra
