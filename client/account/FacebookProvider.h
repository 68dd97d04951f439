#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tindra {

/// What every Facebook answer carries: whether the player cancelled, the error text (empty when none)
/// and the answer's raw text.
struct FacebookResult {
    bool cancelled = false;
    std::string error;
    std::string rawResult;
};

/// The outcome of a login dialog; `user_id` is empty when the answer had none.
struct FacebookLoginResult : FacebookResult {
    std::string user_id;
};

/// The outcome of one Graph API call; `resultDictionary` is the answer's JSON object (empty when none).
struct FacebookGraphResult : FacebookResult {
    nlohmann::ordered_json resultDictionary = nlohmann::ordered_json::object();
};

/// The Facebook SDK as SdkFB uses it. Implementations may call the callbacks on any thread (SdkFB hands
/// them to the main thread); each callback is called at most once. The flag getters are thread-safe.
class IFacebookProvider {
public:
    virtual ~IFacebookProvider() = default;

    /// Starts initialisation; `onInitComplete` once it is done, `onHide` when the SDK hides or shows the
    /// game view (true = shown again). Either may be empty.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHide) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    /// Opens the login dialog asking for `permissions`; `callback` gets the outcome.
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                          std::function<void(FacebookLoginResult)> callback) = 0;
    /// One Graph API call: `query` ("me?fields=name"), `method` ("GET"/"POST") and form fields.
    virtual void API(std::string query, std::string method, std::map<std::string, std::string> formData,
                     std::function<void(FacebookGraphResult)> callback) = 0;
    virtual void LogOut() = 0;
};

}  // namespace tindra
