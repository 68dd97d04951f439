#pragma once

#include "client/ui/UIBasePage.h"
#include "client/ui/main/TopBar.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The main page the player lives on after login, opened by the "Game" scene. For now it holds the top
/// bar over the main screen's background; the game tabs and their toggles join it with the main shell.
/// Lives until the app starts over. Main thread only.
class UIMainPage : public UIBasePage {
public:
    /// Registers the view and its template fields.
    static void Register(engine::ComponentRegistry& registry);

    /// The top bar; reward popups scale its texts and fly effects to its icons.
    engine::Handle<TopBar> topbar;
};

}  // namespace tindra
