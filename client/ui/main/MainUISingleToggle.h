#pragma once

#include <cstdint>

#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The look of one bottom toggle of the main page, on the toggle's object: a larger title and the
/// selected icon while on, the smaller title and the plain icon while off. Main thread only.
class MainUISingleToggle : public UIBaseComponent {
public:
    /// Registers the view and its template fields.
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Text> title;
    engine::Handle<engine::GameObject> unselectedIcon;
    engine::Handle<engine::GameObject> selectedIcon;
    std::int32_t unselectedFontSize = 18;
    std::int32_t selectedFontSize = 20;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(bool on);

    engine::Subscription m_Changed;
};

}  // namespace tindra
