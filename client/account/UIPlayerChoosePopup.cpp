/*
 * Shows the two accounts and carries out the player's choice between them. Init keeps the Facebook
 * id and has Fill write both toggles' labels; the avatars follow later, each from its own
 * LoadAvatar task. OnPlay looks only at the Facebook toggle and stores the id that Init kept, so
 * Init has to run before the play button is used.
 */
#include "client/account/UIPlayerChoosePopup.h"

#include <utility>

#include "client/core/GameUtility.h"
#include "client/core/Utility.h"
#include "client/core/startup/GameScenes.h"
#include "client/state/LocalStorage.h"
#include "client/ui/CircleImage.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace tindra {

namespace {

// A child that is absent or has no Text is skipped, so the remaining labels are still filled.
void SetChildText(engine::GameObject& root, std::string_view child, const std::string& text) {
    if (engine::GameObject* node = UIUtility::FindDescendant(root, child))
        if (auto* label = node->GetComponent<engine::Text>()) label->SetText(text);
}

}  // namespace

void UIPlayerChoosePopup::Awake() {
    if (auto* button = playButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { OnPlay(); }, *this);
    AwakeAnimation();
}

// The parameter is called `id` here because one called `fbId` would hide the member it is moved
// into.
void UIPlayerChoosePopup::Init(const LoginProtocol::BindAccountResponse& response, std::string id) {
    fbId = std::move(id);
    Fill(fbToggle.Get(), response.bind_info);
    Fill(guestToggle.Get(), response.guess_info);
}

void UIPlayerChoosePopup::Fill(engine::Toggle* toggle, const LoginProtocol::AccountInfo& account) {
    if (toggle == nullptr) return;
    engine::GameObject& root = toggle->Owner();
    SetChildText(root, "TextName", account.name);
    SetChildText(root, "TextName1", account.name);
    SetChildText(root, "TextCoin",
                 Utility::GetNumberWithDot(static_cast<float>(account.current_coins), false));
    SetChildText(root, "TextCash", Utility::GetNumberWithDot(account.current_cash, true));
    if (engine::GameObject* avatar = UIUtility::FindDescendant(root, "Avatar"))
        StartTask(LoadAvatar(engine::Handle<engine::GameObject>(avatar), account.avatar));
}

engine::Task<void> UIPlayerChoosePopup::LoadAvatar(engine::Handle<engine::GameObject> target,
                                                   std::string avatar) {
    std::shared_ptr<const engine::Sprite> picture =
        co_await GameUtility::GetPlayerAvatarSprite(std::move(avatar), Scope().Token());
    // Looked up only after the await: the node may have been destroyed while the picture loaded,
    // and the picture is then dropped.
    engine::GameObject* node = target.Get();
    if (node == nullptr) co_return;
    // A CircleImage is preferred to a plain Image. Only one branch runs, so `picture` is moved
    // from once at most.
    if (auto* circle = node->GetComponent<CircleImage>())
        circle->SetSprite(std::move(picture));
    else if (auto* image = node->GetComponent<engine::Image>())
        image->SetSprite(std::move(picture));
}

void UIPlayerChoosePopup::OnPlay() {
    if (IsClosed()) return;
    engine::Toggle* facebook = fbToggle.Get();
    // A missing Facebook toggle counts as keeping the guest, which leaves the local store
    // untouched.
    if (facebook == nullptr || !facebook->IsOn()) {
        Close();
        return;
    }
    // Everything goes, the access token too: with the guest's token left, the restart would skip the
    // login and stay the guest.
    LocalStorage::DeleteAll();
    // These three are written after DeleteAll, which would otherwise wipe them, and before the
    // scene loads, so the restart finds them.
    LocalStorage::SetFaceBookId(fbId);
    LocalStorage::SetGoldTutorialShowed(true);
    LocalStorage::SetScratchTutorialShowed(true);
    Close();
    engine::SceneManager::LoadScene(std::string(kSplashScene));
}

void UIPlayerChoosePopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIPlayerChoosePopup>(registry)
        .Field("fbToggle", &UIPlayerChoosePopup::fbToggle)
        .Field("guestToggle", &UIPlayerChoosePopup::guestToggle)
        .Field("playButton", &UIPlayerChoosePopup::playButton);
}

}  // namespace tindra
