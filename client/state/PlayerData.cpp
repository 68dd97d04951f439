/*
 * Fills the observable player values from server answers, passes the Facebook id through to local
 * storage, and loads the avatar picture on demand, reusing it while the avatar text stays the
 * same.
 */
#include "client/state/PlayerData.h"

#include "client/core/GameUtility.h"
#include "client/net/LoginProtocol.h"
#include "client/spin/WheelServerProtocol.h"
#include "client/state/LocalStorage.h"

namespace tindra {

std::string PlayerData::FaceBookId() {
    return LocalStorage::FaceBookId();
}
void PlayerData::SetFaceBookId(std::string_view value) {
    LocalStorage::SetFaceBookId(value);
}
bool PlayerData::HasFBId() {
    return !FaceBookId().empty();
}

void PlayerData::InitServerData(const LoginProtocol::UserInfo& userInfo) {
    // Subscribers run inside each assignment, so a callback on m_Cash still sees the old shown
    // balances, name and account type.
    m_Cash = userInfo.cash;
    m_Coin = userInfo.coins;
    m_ViewCash = userInfo.cash;
    m_ViewCoin = userInfo.coins;
    m_Avatar = userInfo.avatar;
    m_Name = userInfo.name;
    m_AccountType = userInfo.account_type;
    m_IsOrganicPlayer = userInfo.user_type == 0;
}

void PlayerData::ServerDataChanged(const SpinWheelResponse& response) {
    m_Cash = response.user_info.current_cash;
    m_Coin = response.user_info.current_coins;
}

// The singleton lives for the process, so `this` stays valid across the load.
engine::Task<std::shared_ptr<const engine::Sprite>> PlayerData::GetPlayerAvatar() {
    // The null check makes the first call load even when the avatar text is empty and so equals
    // the initial m_AvatarSpriteName.
    if (m_AvatarSpriteName != m_Avatar.Value() || !m_AvatarSprite) {
        m_AvatarSpriteName = m_Avatar.Value();
        m_AvatarSprite = co_await GameUtility::GetPlayerAvatarSprite(m_AvatarSpriteName);
    }
    co_return m_AvatarSprite;
}

}  // namespace tindra
