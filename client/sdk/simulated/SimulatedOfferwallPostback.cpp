/*
 * Reports a completed offer to the game server as a signed form post. The sender turns the coin
 * amount into text, has the signer hash it with the account and offer id, and posts the same
 * values beside the signature, so a receiver holding the secret can recompute it. Success and
 * failure both end in the log; nothing is returned or retried.
 */
#include "client/sdk/simulated/SimulatedOfferwallPostback.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "client/core/GameConsts.h"
#include "client/core/Utility.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace tindra {

std::string OfferwallAccount() {
    std::string facebookId = LocalStorage::FaceBookId();
    return facebookId.empty() ? Utility::GetDeviceId() : facebookId;
}

std::string SignOfferwallPostback(std::string_view secret, std::string_view account, std::string_view offerId,
                                  std::string_view coins) {
    std::string message;
    // The line breaks keep the fields apart: without them offer "a1" with 50 coins and offer "a"
    // with 150 coins would sign the same text, "a150".
    message.append(account).append("\n").append(offerId).append("\n").append(coins);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3A becomes "3a".
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0x0F]);
    }
    return hex;
}

engine::Task<void> SendOfferwallPostbackAsync(std::string secret, std::string account, SimulatedOffer offer) {
    if (secret.empty()) {
        engine::Debug::LogError("offer wall postback for " + offer.offerId +
                                " not sent: no offer wall secret set");
        co_return;
    }
    // One string serves both the form and the signature, so the two cannot differ in formatting.
    const std::string coins = std::to_string(offer.coins);
    engine::FormFields fields{{"account", account},
                              {"offer_id", offer.offerId},
                              {"coins", coins},
                              {"signature", SignOfferwallPostback(secret, account, offer.offerId, coins)}};
    engine::HttpResult result = co_await ServerManager::Http().PostForm(
        GameConsts::SERVER_URL() + "/v1/offerwall/postback", std::move(fields));
    if (result.Succeeded()) {
        engine::Debug::Log("offer wall postback " + offer.offerId + " accepted (" +
                           std::to_string(result.status) + ")");
    } else {
        engine::Debug::LogError("offer wall postback " + offer.offerId + " failed: " + result.errorText);
    }
}

}  // namespace tindra
