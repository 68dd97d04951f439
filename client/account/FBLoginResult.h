#pragma once

#include <string>

namespace tindra {

/// The outcome of a Facebook login inside the binding.
struct FBLoginResult {
    bool suceeed = false;    // neither cancelled nor an error
    std::string facebookId;  // the login's "user_id"; empty when it had none
    std::string avatar;      // Base64 of the profile picture address of facebookId
    std::string name;        // "name" of "me?fields=name"; empty when the request gave none
};

}  // namespace tindra
