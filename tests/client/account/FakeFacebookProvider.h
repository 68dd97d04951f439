#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/account/FacebookProvider.h"

namespace tindra::testing {

/// A Facebook SDK that answers at once with what the test set. `onLogin` runs inside the login call
/// (a test uses it to drop the network at that moment).
class FakeFacebookProvider : public IFacebookProvider {
public:
    FacebookLoginResult login;
    std::string name = "Fake Name";
    std::function<void()> onLogin;
    int logins = 0;
    std::vector<std::string> queries;

    void Init(std::function<void()> onInitComplete, std::function<void(bool)>) override {
        if (onInitComplete) onInitComplete();
    }
    bool IsInitialized() const override { return true; }
    bool IsLoggedIn() const override { return logins > 0; }
    void LogInWithReadPermissions(std::vector<std::string>,
                                  std::function<void(FacebookLoginResult)> callback) override {
        ++logins;
        if (onLogin) onLogin();
        callback(login);
    }
    void API(std::string query, std::string, std::map<std::string, std::string>,
             std::function<void(FacebookGraphResult)> callback) override {
        queries.push_back(query);
        FacebookGraphResult result;
        result.resultDictionary = {{"name", name}};
        callback(result);
    }
    void LogOut() override {}
};

}  // namespace tindra::testing
