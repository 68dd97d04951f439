#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/sdk/simulated/SimulatedOffer.h"
#include "client/ui/UIBase.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"

namespace tindra {

class SimulatedSdk;

/// The simulated offer wall on the top layer (template "Prefabs/UI/UISimulatedOfferWall"): up to three
/// offer rows, each a title with its token amount and a "Complete" button that reports the offer once, and
/// a close button. Tells the SDK (a weak reference) on the main thread.
class UISimulatedOfferWall : public UIBase {
public:
    /// Fills the rows with `offers` (rows beyond them hidden, offers beyond the rows left out).
    void Show(std::weak_ptr<SimulatedSdk> sdk, std::string placementName, std::vector<SimulatedOffer> offers);
    using UIBase::Show;

    /// "Reach level 5 in Block Quest — 1,500 tokens".
    static std::string OfferText(const SimulatedOffer& offer);

    /// Registers the view and its fields for templates.
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Text> titleText;
    /// The rows, each with children "titleText" (Text) and "completeButton" (Button, its label in "Text").
    std::vector<engine::Handle<engine::GameObject>> offerRows;
    engine::Handle<engine::Button> closeButton;

protected:
    void Awake() override;
    /// Gone without the close button (its scene went): the SDK still reports the close.
    void OnDestroy() override;

private:
    void Complete(std::size_t index);
    void OnClose();

    std::weak_ptr<SimulatedSdk> m_Sdk;
    std::string m_Placement;
    std::vector<SimulatedOffer> m_Offers;
    std::vector<bool> m_Completed;
    bool m_Closed = false;
};

}  // namespace tindra
