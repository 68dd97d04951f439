#pragma once

#include <memory>

#include "client/state/ObservableValue.h"
#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace tindra {

/// The main page's top bar: the shown cash and coin balances (following every change), their icons that
/// pulse when a collect effect lands on them, and the button that opens the side bar. A sub-view of
/// UIMainPage. Main thread only.
class TopBar : public UIBaseComponent {
public:
    /// Stops the coin text's running scale tween and scales it to `scale` over `duration` seconds.
    void ScaleCoinText(float scale, float duration);
    /// The same for the cash text.
    void ScaleCashText(float scale, float duration);
    /// Shows `sprite` behind both balances.
    void SetMoneyBG(std::shared_ptr<const engine::Sprite> sprite);

    /// Registers the view and its template fields.
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Text> textCash;
    engine::Handle<engine::Text> textCoin;
    engine::Handle<engine::Image> cashBG;
    engine::Handle<engine::Image> coinBG;
    engine::Handle<engine::Button> buttonSidebar;
    engine::Handle<engine::Image> coinIcon;
    engine::Handle<engine::Image> cashIcon;
    engine::Handle<engine::Button> cashButton;
    engine::Handle<engine::Button> coinButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<void> OpenSideBar();
    static void Pulse(engine::Handle<engine::Image> icon, engine::Sequence& running);
    static void ScaleText(engine::Handle<engine::Text> text, float scale, float duration,
                          engine::Tween& running);

    engine::Subscription m_ViewCash;
    engine::Subscription m_ViewCoin;
    engine::Subscription m_CoinTouch;
    engine::Subscription m_CashTouch;
    engine::Sequence m_CoinIconTween;
    engine::Sequence m_CashIconTween;
    engine::Tween m_CoinTextTween;
    engine::Tween m_CashTextTween;
};

}  // namespace tindra
