#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/core/E_MainUI.h"
#include "client/ui/UIBasePage.h"
#include "client/ui/main/MainUIToggle.h"
#include "client/ui/main/TopBar.h"
#include "client/ui/main/UIMainTabPage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ScrollRect.h"

namespace tindra {

/// The main page the player lives on after login, opened by the "Game" scene: a horizontal strip of the
/// five game tabs switched by the bottom toggles, the top bar above them. While it starts, and while a game
/// screen holds it (not Interactable), a cover swallows every touch. Lives until the app starts over.
/// Main thread only.
class UIMainPage : public UIBasePage {
public:
    /// The name under which the UI manager opens the tab's page ("UISpin").
    static std::string TabName(E_MainUI type);

    bool Interactable() const { return m_SwitchAble; }
    /// Stores the value and shows the cover exactly while it is false.
    void SetInteractable(bool interactable);
    /// Switches to a tab as if its toggle had been pressed; ignored while not interactable.
    void SwitchTo(E_MainUI type);
    /// The tab shown now, or null before the first one.
    UIMainTabPage* CurrentPage() const { return m_CurrentPage.Get(); }
    /// The created tab page of `type`, or null.
    UIMainTabPage* Page(E_MainUI type) const;

    /// Registers the view and its template fields.
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::ScrollRect> centerScroll;
    engine::Handle<engine::Image> buttomImage;
    std::vector<MainUIToggle> toggles;
    /// The top bar; reward popups scale its texts and fly effects to its icons.
    engine::Handle<TopBar> topbar;
    engine::Handle<engine::Button> CoverLayer;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> StartAsync();
    engine::Task<void> AddChildPage(E_MainUI type);
    /// Enters the first tab, then opens what waits for the player after login.
    void InitFirstpPage();
    void ShowFirstTab();
    void OnSwitchPage(E_MainUI type, const std::shared_ptr<const engine::Sprite>& buttomBG);
    void OnOrganicChanged(bool organic);
    engine::GameObject* Content() const;

    std::map<E_MainUI, engine::Handle<UIMainTabPage>> m_CenterViews;
    engine::Handle<UIMainTabPage> m_CurrentPage;
    bool m_SwitchAble = false;
    bool m_MallButtonsBound = false;
    std::vector<engine::Subscription> m_ToggleListeners;
    engine::Subscription m_Organic;
    /// Waits for the first advertisement to close before the check-in opens.
    engine::Subscription m_CheckInAdListener;
};

}  // namespace tindra
