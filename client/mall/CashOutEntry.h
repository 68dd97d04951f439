#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "client/mall/MallProtocol.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The cash-out entry both its page and its tab show: the balance against the PayPal minimum, and a next
/// button that reads "Redeem" (to the form) once the balance reaches the first option's `min_cash`, else
/// "Win More". The button is rebound on every balance change, the previous binding disposed first, so a
/// tap runs one action. Without options the button stays unbound. Main thread only.
class CashOutEntry {
public:
    struct Parts {
        engine::Handle<engine::Text> balanceText;
        engine::Handle<engine::Text> descText;
        engine::Handle<engine::Button> nextButton;
        engine::Handle<engine::Text> nextText;
    };
    struct Manner {
        bool provisionalLabel = true;  // label the button before the options arrive
        bool block = true;             // the options' request blocks input
        std::function<void()> winMore;
    };

    /// Lays out the balance and asks for the options; runs until the options' answer is handled. The
    /// balance binding lives until Stop() or destruction.
    engine::Task<void> Begin(Parts parts, Manner manner);
    void Stop();

    std::optional<MallCashInfo> cashInfo;
    /// The next button's current binding.
    engine::Subscription disposable;

private:
    void ShowBalance(float cash);
    void Rebind(float cash);

    Parts m_Parts;
    Manner m_Manner;
    engine::Subscription m_Cash;
    std::shared_ptr<double> m_LastTap = std::make_shared<double>(-1.0);
};

}  // namespace tindra
