#include <chrono>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "client/community/CheckInData.h"
#include "client/core/GameConsts.h"
#include "client/core/ResetForTests.h"
#include "client/core/Utility.h"
#include "client/lotto/LottoData.h"
#include "client/net/FeedbackProtocol.h"
#include "client/net/ServerManager.h"
#include "client/raffle/RaffleData.h"
#include "client/rewards/RewardManager.h"
#include "client/scratch/ScratcherData.h"
#include "client/sdk/SdkBrenn.h"
#include "client/spin/WheelData.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"

// The account exchanges of ServerManager: login, user information, binding and feedback.

namespace tindra {

namespace {

// The features' data singletons (wheel, lotto, raffle, check-in, reward manager) are built by
// later issues; they take their starting state from this whole answer.
std::optional<LoginProtocol::InfoResponse> g_LastUserInfo;

std::string GeneratedName() {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> digits(100000, 999998);
    return "Tindra_" + std::to_string(digits(generator));
}

LoginProtocol::LoginRequest BuildLoginRequest(const std::string& name) {
    LoginProtocol::LoginRequest request;
    std::string deviceId = Utility::GetDeviceId();
    std::string facebookId = LocalStorage::FaceBookId();
    if (!facebookId.empty()) {
        request.account = facebookId;
        request.account_type = 1;
    } else {
        request.account = deviceId;
        request.account_type = 0;
    }
    request.device_id = deviceId;
    request.name = name.empty() ? GeneratedName() : name;
    request.avatar = std::string(GameConsts::DEFAULT_AVATAR);
    return request;
}

}  // namespace

engine::Task<void> ServerManager::LoginAsync(std::string name) {
    if (AccessToken().empty()) {
        LoginProtocol::LoginRequest request = BuildLoginRequest(name);
        // The code is not examined, but an answer without a token (or without data) fails the login here:
        // storing an empty token would send /v1/info without one and meet a re-login for a server fault.
        auto response =
            co_await PostDataAsync<LoginProtocol::LoginResponse>("/v1/user/login", request, false);
        if (response.data.token.empty()) {
            throw std::runtime_error("Login Failed: no token in the answer, code = " +
                                     std::to_string(response.code));
        }
        SetAccessToken(response.data.token);
    }
    co_await GetUserInfoAsync(false);
}

engine::Task<void> ServerManager::GetUserInfoAsync(bool afterBind) {
    LoginProtocol::InfoRequest request;
    request.country = SdkBrenn::GetContryCode();
    request.user_type = SdkBrenn::IsOrganic() ? 0 : 1;
    auto response = co_await PostDataAsync<LoginProtocol::InfoResponse>("/v1/info", request, afterBind);
    if (response.code != protocol::kCodeOk) {
        ClearToken();
        throw std::runtime_error("Login Failed code = " + std::to_string(response.code));
    }
    // A first login at or before 1970 would count tens of thousands of login days and stop the daily
    // card counter for good: such an answer is broken, and nothing of it is kept.
    if (response.data.user_info.first_login_time <= 0) {
        throw std::runtime_error("Login Failed: first_login_time " +
                                 std::to_string(response.data.user_info.first_login_time) + " in the answer");
    }
    if (!afterBind) CheckIsFirstLogin(response.data.user_info);
    PlayerData::Instance().InitServerData(response.data.user_info);
    ScratcherData::Instance().InitServerData(response.data.scratch_info);
    WheelData::Instance().InitServerData(response.data.wheel_info);
    LottoData::Instance().InitServerData(response.data.lotto_info);
    RaffleData::Instance().InitServerData(response.data.ticket_info);
    CheckInData::Instance().InitServerData(response.data.sign_info);
    RewardManager::InitInfoData(response.data.cash_times_info);
    g_LastUserInfo = std::move(response.data);
    detail::RegisterResetForTests([] { g_LastUserInfo.reset(); });
}

engine::Task<protocol::ServerResponse<LoginProtocol::BindAccountResponse>> ServerManager::BindAsync(
    LoginProtocol::BindAccountRequest req) {
    return PostDataAsync<LoginProtocol::BindAccountResponse>("/v1/user/bind", req, true);
}

engine::Task<protocol::ServerResponse<protocol::EmptyResponse>> ServerManager::FeedbackAsync(
    std::string feedback) {
    FeedbackRequest request;
    request.content = std::move(feedback);
    return PostDataAsync<protocol::EmptyResponse>("/v1/user/feedback", request, true);
}

void ServerManager::CheckIsFirstLogin(const LoginProtocol::UserInfo& info) {
    LocalStorage::SetThisLoginTime(ServerTime().Now());
    LocalStorage::SetFirstLoginTime(FromUnixSeconds(info.first_login_time));
    // Whole 24-hour periods, the fraction dropped: the day turns at the first login's hour, not midnight.
    auto since = LocalStorage::ThisLoginTime() - LocalStorage::FirstLoginTime();
    auto days = static_cast<int>(std::chrono::duration_cast<std::chrono::days>(since).count());
    if (days > LocalStorage::TotalLoginDay()) {
        LocalStorage::SetTodayScratchedCard(0);
        LocalStorage::SetTotalLoginDay(days);
    }
}

const LoginProtocol::InfoResponse* ServerManager::LastUserInfo() {
    return g_LastUserInfo ? &*g_LastUserInfo : nullptr;
}

}  // namespace tindra
