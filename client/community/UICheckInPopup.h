#pragma once

#include <vector>

#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace tindra {

class UICheckInItem;
class UICheckInItemDay7;
struct CheckInResponseData;

/// The daily check-in popup: the ladder's six small tiles and the big seventh, today's day highlighted,
/// and one claim button. A successful claim closes it, sets the balances and shows what was paid; a
/// refused one keeps it open. Queued, stacked, one at a time. Template "Prefabs/UI/UICheckInPopup".
class UICheckInPopup : public UIBasePopup {
public:
    static constexpr int kBigDay = 7;

    /// Opens the popup for today's `currentDay` (1 for a value <= 0) and completes with it open.
    static engine::Task<engine::Handle<UICheckInPopup>> Show(int currentDay);
    /// Opens the popup for CheckInDay + 1 when today's claim is open: at once when the first-play gold
    /// tutorial was shown, otherwise two frames after the first advertisement closes (`adListener` keeps
    /// that listener until then; it removes itself). The popup opens in `owner`'s scope, not awaited.
    static void ShowAfterLogin(engine::Component& owner, engine::Subscription& adListener);

    static void Register(engine::ComponentRegistry& registry);

    /// Styles the tiles and the button for m_currentDay from CheckInData's ladder.
    void Fill();
    int CurrentDay() const { return m_currentDay; }

    engine::Handle<engine::Button> claimButton;
    std::vector<engine::Handle<UICheckInItem>> checkInItems;
    engine::Handle<UICheckInItemDay7> checkInItemDay7;
    engine::Handle<engine::Text> buttonText;

protected:
    void Awake() override;

private:
    static engine::Task<void> ClaimAsync(engine::Handle<UICheckInPopup> self);
    static engine::Task<void> ShowPaid(CheckInResponseData paid);
    static engine::Task<void> ShowLater();
    static engine::Task<void> IgnoreResult(engine::Task<engine::Handle<UICheckInPopup>> opening);

    int m_currentDay = 1;
};

}  // namespace tindra
