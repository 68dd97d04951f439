/*
 * Keeps a tab button's title size and icons in step with the Toggle on the same object. Awake
 * applies the current state and then subscribes, and both ways go through Show. Without a Toggle
 * the view stays as the template made it.
 */
#include "client/ui/main/MainUISingleToggle.h"

#include "client/ui/RegisterView.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace tindra {

void MainUISingleToggle::Register(engine::ComponentRegistry& registry) {
    RegisterView<MainUISingleToggle>(registry)
        .Field("title", &MainUISingleToggle::title)
        .Field("unselectedIcon", &MainUISingleToggle::unselectedIcon)
        .Field("selectedIcon", &MainUISingleToggle::selectedIcon)
        .Field("unselectedFontSize", &MainUISingleToggle::unselectedFontSize)
        .Field("selectedFontSize", &MainUISingleToggle::selectedFontSize);
}

void MainUISingleToggle::Awake() {
    engine::Toggle* toggle = Owner().GetComponent<engine::Toggle>();
    if (toggle == nullptr) return;
    // Applied by hand so that the starting look does not have to wait for a first change.
    Show(toggle->IsOn());
    m_Changed = toggle->OnValueChanged().Subscribe([this](bool on) { Show(on); });
}

void MainUISingleToggle::OnDestroy() {
    // The handler captures this, so it must not outlive the view.
    m_Changed.Dispose();
    UIBaseComponent::OnDestroy();
}

void MainUISingleToggle::Show(bool on) {
    if (engine::Text* text = title.Get()) text->SetFontSize(on ? selectedFontSize : unselectedFontSize);
    if (engine::GameObject* icon = selectedIcon.Get()) icon->SetActive(on);
    if (engine::GameObject* icon = unselectedIcon.Get()) icon->SetActive(!on);
}

}  // namespace tindra
