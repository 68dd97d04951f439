/*
 * Runs two tutorial popups that differ in how they close. The scratch one copies the current
 * cover's texture into its picture, then closes on a pointer press or when another tab is chosen;
 * the gold one wires its closing to a button.
 */
#include "client/scratch/UITutorialScratch.h"

#include "client/core/GlobalEvents.h"
#include "client/scratch/ScratcherMask.h"
#include "client/scratch/ScratcherMaskController.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"

namespace tindra {

void UITutorialScratch::Awake() {
    AwakeAnimation();
    auto* controller = engine::SceneManager::FindObjectOfType<ScratcherMaskController>();
    ScratcherMask* cover = controller ? controller->CurrentMask().Get() : nullptr;
    // With no controller or no current cover, the picture keeps the texture it already has.
    if (engine::RawImage* image = cardImage.Get(); image && cover) image->SetTexture(cover->MainTexture());
    m_TabChanged = GlobalEvents::OnMainUIChanged.Subscribe([this](E_MainUI tab) {
        if (tab != E_MainUI::UIScratcher) Close();
    });
}

void UITutorialScratch::Update() {
    // The press is polled from the event system, so the popup notices it without having to receive
    // the touch itself.
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (events != nullptr && events->AnyPointerPressed()) Close();
}

void UITutorialScratch::Register(engine::ComponentRegistry& registry) {
    RegisterView<UITutorialScratch>(registry).Field("cardImage", &UITutorialScratch::cardImage);
}

void UITutorialGold::Awake() {
    AwakeAnimation();
    if (engine::Button* close = buttonClose.Get())
        UIExtension::AddButtonClickListenner(
            *close, [this] { Close(); }, *this);
}

void UITutorialGold::Register(engine::ComponentRegistry& registry) {
    RegisterView<UITutorialGold>(registry).Field("buttonClose", &UITutorialGold::buttonClose);
}

}  // namespace tindra
