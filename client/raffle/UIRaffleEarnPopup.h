#pragma once

#include <cstdint>

#include "client/raffle/RaffleProtocol.h"
#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

class AdsButton;

/// What the result popup follows: a free entry, a purchase (offers the doubling) or a doubling.
enum class E_UIRaffleEarnPopupType : int32_t { More = 0, Double = 1, Cool = 2 };

/// The small popup after tickets were gained: their number, the raffle's total, and the way on (more
/// tickets, a doubling after a video, or a plain close).
class UIRaffleEarnPopup : public UIBasePopup {
public:
    /// Opens the popup and fills it; completes once it is open, with the popup.
    static engine::Task<engine::Handle<UIRaffleEarnPopup>> Show(E_UIRaffleEarnPopupType type,
                                                                int32_t raffleCount,
                                                                RaffleConfig raffleConfig);
    static void Register(engine::ComponentRegistry& registry);

    /// "Total hourly tickets entered: " and the others; "Total tickets entered: " for another type.
    static const char* DescPrefix(int32_t raffleType);

    engine::Handle<engine::Button> coolButton;
    engine::Handle<engine::Button> moreButton;
    engine::Handle<AdsButton> doubleButton;
    engine::Handle<engine::Button> longCoolButton;
    engine::Handle<engine::Text> raffleCountText;
    engine::Handle<engine::Text> descText;

    E_UIRaffleEarnPopupType Type() const { return m_type; }
    int32_t RaffleCount() const { return m_raffleCount; }

protected:
    void OnOpen() override;

private:
    void Fill();
    void OnMore();
    static engine::Task<void> DoubleAsync(engine::Handle<UIRaffleEarnPopup> self, RaffleConfig config,
                                          int32_t raffleCount);

    E_UIRaffleEarnPopupType m_type = E_UIRaffleEarnPopupType::More;
    RaffleConfig m_raffleConfig;
    int32_t m_raffleCount = 0;
};

}  // namespace tindra
