#pragma once

#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RawImage.h"

namespace tindra {

/// Shows the card's live cover and how to scratch it. It takes no touches: a press held on the screen
/// closes it while the stroke goes on to the card, and a tap reaches what lies beneath. Leaving the
/// scratch tab closes it too. Once per install. Main thread only.
class UITutorialScratch : public UIBasePopup {
public:
    engine::Handle<engine::RawImage> cardImage;

    static void Register(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Subscription m_TabChanged;
};

/// Tells a new player the cash won is real and can be cashed out. Once per install, non-organic players.
class UITutorialGold : public UIBasePopup {
public:
    engine::Handle<engine::Button> buttonClose;

    static void Register(engine::ComponentRegistry& registry);

protected:
    void Awake() override;
};

}  // namespace tindra
