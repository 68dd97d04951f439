#pragma once

#include "client/sdk/AdEnums.h"
#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"

namespace tindra {

/// The cover page shown while an interstitial starts; closes itself showTime seconds (real time) after
/// it opens. Template "Prefabs/UI/UIAdBreaker". Main thread only.
class UIAdBreaker : public UIBasePage {
public:
    /// Seconds the cover stays.
    float showTime = 1.0f;

    /// The ad manager's OnAdShow handler: opens the cover for an interstitial; other types open nothing.
    static void OnADShow(E_AdType type);

    /// Registers the view and its fields for templates.
    static void Register(engine::ComponentRegistry& registry);

    void OnOpen() override;

private:
    engine::Task<void> CloseAfterShowTimeAsync();
};

}  // namespace tindra
