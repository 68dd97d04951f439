/*
 * Runs a free draw from the spin button to the result. SpinToWin starts the wheel, asks the server
 * for the number of tickets while it turns, lands on that number, opens the result popup and
 * closes this one. A refusal or an error goes through StopWithoutResult instead, which leaves the
 * popup open for another try. Work that must outlast this popup is spawned in the UIManager's
 * scope.
 */
#include "client/raffle/UIRaffleWheelPopup.h"

#include "client/net/TokenInvalidException.h"
#include "client/raffle/RaffleData.h"
#include "client/raffle/RaffleServerManager.h"
#include "client/raffle/UIRaffleEarnPopup.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/ui/Button.h"

namespace tindra {

engine::Task<engine::Handle<UIRaffleWheelPopup>> UIRaffleWheelPopup::Show(RaffleConfig raffleConfig) {
    engine::Handle<UIRaffleWheelPopup> popup = co_await UIManager::OpenUIAsync<UIRaffleWheelPopup>();
    UIRaffleWheelPopup& shown = popup.Require();
    // The popup's copy is made first, because the next line moves raffleConfig into the wheel.
    shown.m_raffleConfig = raffleConfig;
    if (UIRaffleWheel* wheel = shown.raffleWheel.Get()) wheel->InitUI(std::move(raffleConfig));
    if (auto* button = shown.spinButton.Get())
        button->SetInteractable(shown.raffleWheel.Get() && shown.raffleWheel.Get()->SlotCount() > 0);
    co_return popup;
}

void UIRaffleWheelPopup::Open(RaffleConfig raffleConfig) {
    if (UIManager* manager = UIManager::Instance()) {
        // The config is a parameter of the lambda, not a capture: a coroutine keeps its parameters
        // in its own frame, while captures would die with the lambda object when Open returns.
        auto show = [](RaffleConfig config) -> engine::Task<void> { co_await Show(std::move(config)); };
        engine::Spawn(manager->Scope(), show(std::move(raffleConfig)));
    }
}

void UIRaffleWheelPopup::OnOpen() {
    UIBasePopup::OnOpen();
    AwakeAnimation();
    // A wheel bound in the view is kept; otherwise it is looked up on raffleWheelObject. Show
    // needs the handle to build the slots.
    if (!raffleWheel.Get())
        if (engine::GameObject* object = raffleWheelObject.Get())
            raffleWheel = engine::Handle<UIRaffleWheel>(object->GetComponent<UIRaffleWheel>());
    if (auto* button = spinButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { StartTask(SpinToWin()); }, *this);
    if (auto* button = closeButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
}

engine::Task<void> UIRaffleWheelPopup::SpinToWin() {
    UIRaffleWheel* wheel = raffleWheel.Get();
    if (wheel == nullptr || wheel->SlotCount() == 0) co_return;
    const WheelState state = wheel->motion.CurState.Value();
    // A press while the wheel turns is ignored, so one spin sends one request. Both ways of
    // stopping reset the state to None, which lets the next press through.
    if (state != WheelState::None && state != WheelState::End) co_return;
    // Started before the request, so the wheel is already turning while the answer is awaited.
    wheel->StartWheelSpin();
    const RaffleConfig config = m_raffleConfig;
    std::optional<RaffleBuyResponse> answer;
    bool failed = false;
    try {
        answer = co_await RaffleServerManager::OnBuyRaffle(config.type, 0, 0, false);
    } catch (const engine::ObjectGoneException&) {
        throw;
    } catch (const TokenInvalidException&) {
        // The re-login popup is already up.
        failed = true;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("free entry failed: ") + error.what());
        failed = true;
        // The tips popup's handle is remembered, so a further failed spin does not open a second
        // one while the first is still there.
        if (!networkPopup.Get()) {
            auto tips = [](engine::Handle<UIRaffleWheelPopup> self) -> engine::Task<void> {
                engine::Handle<UITipsPopup> popup = co_await UITipsPopup::Show(E_UITipsPopupType::NetWork);
                // This popup may have been closed while the tips popup was opening, hence the
                // handle instead of a plain pointer.
                if (UIRaffleWheelPopup* open = self.Get()) open->networkPopup = popup;
            };
            if (UIManager* manager = UIManager::Instance())
                engine::Spawn(manager->Scope(), tips(engine::Handle<UIRaffleWheelPopup>(this)));
        }
    }
    // C++ does not allow co_await inside a catch handler, so the failure is carried out here in a
    // flag.
    if (failed) {
        co_await StopWithoutResult();
        co_return;
    }
    if (!answer) {
        // Refused: nothing was won, so there is nothing to announce.
        co_await StopWithoutResult();
        co_return;
    }
    // Set as soon as the server has granted the entry, before the wait for the wheel, so it does
    // not depend on the spin being watched to its end.
    if (ObservableValue<int32_t>* free = RaffleData::Instance().FreeOf(answer->type)) free->SetValue(1);
    // buy_count is both the slot to land on and the tickets won: an answer of 5 stops at the slot
    // showing 5, and the result popup announces 5. The wheel is fetched anew because the pointer
    // from before the request may be stale.
    co_await raffleWheel.Require().Land(answer->buy_count);
    auto result = [](int32_t tickets, RaffleConfig shown) -> engine::Task<void> {
        co_await UIRaffleEarnPopup::Show(E_UIRaffleEarnPopupType::More, tickets, std::move(shown));
    };
    // The manager's scope carries the result popup, since this popup closes right after.
    if (UIManager* manager = UIManager::Instance())
        engine::Spawn(manager->Scope(), result(answer->buy_count, config));
    Close();
}

engine::Task<void> UIRaffleWheelPopup::StopWithoutResult() {
    if (UIRaffleWheel* wheel = raffleWheel.Get()) co_await wheel->NetworkEndWheel();
}

void UIRaffleWheelPopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIRaffleWheelPopup>(registry)
        .Field("raffleWheelObject", &UIRaffleWheelPopup::raffleWheelObject)
        .Field("spinButton", &UIRaffleWheelPopup::spinButton)
        .Field("closeButton", &UIRaffleWheelPopup::closeButton)
        .Field("raffleWheel", &UIRaffleWheelPopup::raffleWheel);
}

}  // namespace tindra
