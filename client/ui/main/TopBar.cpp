/*
 * Mirrors the player's shown cash and coin values into two texts and plays scale animations on the
 * icons and texts. Awake wires the balances, the collect effects and the side bar button, and
 * OnDestroy releases the subscriptions. Icon pulses start from events, while text scaling and the
 * background sprite are driven from outside through the public methods. Each icon and text has its
 * own running tween, so animating one does not stop another.
 */
#include "client/ui/main/TopBar.h"

#include <utility>

#include "client/core/Utility.h"
#include "client/rewards/EffectEvents.h"
#include "client/state/PlayerData.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UISideBar.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

void TopBar::Register(engine::ComponentRegistry& registry) {
    RegisterView<TopBar>(registry)
        .Field("textCash", &TopBar::textCash)
        .Field("textCoin", &TopBar::textCoin)
        .Field("cashBG", &TopBar::cashBG)
        .Field("coinBG", &TopBar::coinBG)
        .Field("buttonSidebar", &TopBar::buttonSidebar)
        .Field("coinIcon", &TopBar::coinIcon)
        .Field("cashIcon", &TopBar::cashIcon)
        .Field("cashButton", &TopBar::cashButton)
        .Field("coinButton", &TopBar::coinButton);
}

void TopBar::Awake() {
    if (engine::Button* button = buttonSidebar.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { StartTask(OpenSideBar()); }, *this);
    PlayerData& player = PlayerData::Instance();
    // The balance handlers capture only the text's handle and look it up at each change, so a text
    // that is gone is skipped.
    m_ViewCash = player.ViewCash().Subscribe([text = textCash](const float& cash) {
        if (engine::Text* shown = text.Get()) shown->SetText(Utility::GetNumberWithDot(cash, true));
    });
    m_ViewCoin = player.ViewCoin().Subscribe([text = textCoin](const int& coin) {
        if (engine::Text* shown = text.Get())
            shown->SetText(Utility::GetNumberWithDot(static_cast<float>(coin), false));
    });
    // These two handlers capture this and use its tween members, so OnDestroy has to dispose them.
    m_CoinTouch = EffectEvents::OnCoinTouchTopbar.Subscribe([this] { Pulse(coinIcon, m_CoinIconTween); });
    m_CashTouch = EffectEvents::OnCashTouchTopbar.Subscribe([this] { Pulse(cashIcon, m_CashIconTween); });
}

engine::Task<void> TopBar::OpenSideBar() {
    co_await UIManager::OpenUIAsync<UISideBar>();
}

void TopBar::OnDestroy() {
    m_CoinTouch.Dispose();
    m_CashTouch.Dispose();
    m_ViewCash.Dispose();
    m_ViewCoin.Dispose();
    UIBaseComponent::OnDestroy();
}

void TopBar::Pulse(engine::Handle<engine::Image> icon, engine::Sequence& running) {
    engine::Image* image = icon.Get();
    if (image == nullptr) return;
    engine::Handle<engine::GameObject> object(&image->Owner());
    // Puts the icon back to its normal size, so a pulse that interrupts another does not start
    // from a half-grown icon. When several coins land in quick succession, each restarts the pulse
    // from 1.
    image->Owner().Transform().SetLocalScale({1.0f, 1.0f});
    running.Kill();
    running = engine::Tweens::CreateSequence();
    // Grows to 1.4 in 0.2 seconds and shrinks back in another 0.2, so an undisturbed pulse takes
    // 0.4 seconds and ends at the normal size.
    running.Append(engine::Tweens::Scale(object, 1.4f, 0.2)).Append(engine::Tweens::Scale(object, 1.0f, 0.2));
    running.SetTarget(object);
}

void TopBar::ScaleText(engine::Handle<engine::Text> text, float scale, float duration,
                       engine::Tween& running) {
    engine::Text* shown = text.Get();
    if (shown == nullptr) return;
    // Unlike Pulse, the scale is not reset here: the new tween takes over from the old one, and
    // the text stays at the requested scale until the next call.
    running.Kill();
    running = engine::Tweens::Scale(engine::Handle<engine::GameObject>(&shown->Owner()), scale, duration);
}

void TopBar::ScaleCoinText(float scale, float duration) {
    ScaleText(textCoin, scale, duration, m_CoinTextTween);
}

void TopBar::ScaleCashText(float scale, float duration) {
    ScaleText(textCash, scale, duration, m_CashTextTween);
}

void TopBar::SetMoneyBG(std::shared_ptr<const engine::Sprite> sprite) {
    // Passes a copy of the pointer, since the coin background below still needs it; only the last
    // use may move it.
    if (engine::Image* image = cashBG.Get()) image->SetSprite(sprite);
    if (engine::Image* image = coinBG.Get()) image->SetSprite(std::move(sprite));
}

}  // namespace tindra
