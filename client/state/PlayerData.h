#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "client/core/DataSingleton.h"
#include "client/state/ObservableValue.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"

namespace tindra {

namespace LoginProtocol {
struct UserInfo;
}
struct SpinWheelResponse;

/// The player: balances, name, avatar and the organic flag, as observable values. Every balance exists
/// twice: the true one from the server's answers, and the shown one that the top bar displays and the
/// collect animations move. Nothing here is persisted. Created on first access, lives for the process;
/// main thread only.
class PlayerData : public DataSingleton<PlayerData> {
public:
    /// Cash in US dollars as the server last reported it.
    ObservableValue<float>& Cash() { return m_Cash; }
    /// Cash as currently shown.
    ObservableValue<float>& ViewCash() { return m_ViewCash; }
    /// Tokens as the server last reported them.
    ObservableValue<int>& Coin() { return m_Coin; }
    /// Tokens as currently shown.
    ObservableValue<int>& ViewCoin() { return m_ViewCoin; }
    ObservableValue<std::string>& Name() { return m_Name; }
    /// A built-in avatar's number ("0", "7"), or the Base64 text of a picture URL.
    ObservableValue<std::string>& Avatar() { return m_Avatar; }
    ObservableValue<bool>& IsOrganicPlayer() { return m_IsOrganicPlayer; }

    /// 0 device account, 1 Facebook account.
    int AccountType() const { return m_AccountType; }
    void SetAccountType(int value) { m_AccountType = value; }
    /// Kept for callers; the client's own flows never set it.
    const std::string& Account() const { return m_Account; }
    void SetAccount(std::string value) { m_Account = std::move(value); }

    /// The Facebook id kept in local storage (LocalStorage must be open).
    static std::string FaceBookId();
    static void SetFaceBookId(std::string_view value);
    /// True when a Facebook id is stored.
    static bool HasFBId();

    /// Takes over the user information answer: true and shown balances alike, avatar, name, account
    /// type and the organic flag.
    void InitServerData(const LoginProtocol::UserInfo& userInfo);
    /// Takes the true balances of a wheel spin answer; the shown ones wait for the collect animation.
    void ServerDataChanged(const SpinWheelResponse& response);

    /// The avatar's picture, loaded once per avatar text and cached. Never fails (the loader falls back
    /// to built-in avatar "0"). A call that sees a changed text while a load runs starts its own load;
    /// the last load to finish stays cached.
    engine::Task<std::shared_ptr<const engine::Sprite>> GetPlayerAvatar();

private:
    friend class DataSingleton<PlayerData>;
    PlayerData() = default;

    ObservableValue<float> m_Cash;
    ObservableValue<float> m_ViewCash;
    ObservableValue<int> m_Coin;
    ObservableValue<int> m_ViewCoin;
    ObservableValue<std::string> m_Name;
    ObservableValue<std::string> m_Avatar;
    ObservableValue<bool> m_IsOrganicPlayer{false};
    int m_AccountType = 0;
    std::string m_Account;
    std::string m_AvatarSpriteName;
    std::shared_ptr<const engine::Sprite> m_AvatarSprite;
};

}  // namespace tindra
