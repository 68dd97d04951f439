/*
 * Opens a one-line tip, fills in its text and gives the caller a handle to close it with; nothing
 * here closes it on its own.
 */
#include "client/mall/UICopyTipPopup.h"

#include "client/ui/RegisterView.h"
#include "engine/ui/Text.h"

namespace tindra {

engine::Task<engine::Handle<UICopyTipPopup>> UICopyTipPopup::Show(std::string content) {
    engine::Handle<UICopyTipPopup> tip = co_await OpenUIAsync<UICopyTipPopup>();
    // The handle is checked after the await because the popup may not be there, and the caller
    // then gets the same null handle back.
    if (auto* opened = tip.Get()) {
        if (auto* text = opened->contentText.Get()) text->SetText(content);
    }
    co_return tip;
}

UICopyTipPopup::UICopyTipPopup() {
    // Queued, one at a time, stacking over what is open; a 0.6 s out-back entrance.
    m_QuenePopup = true;
    m_Singleton = true;
    m_StackPopup = true;
    awakeAniDuration = 0.6f;
    awakeAniEase = engine::Ease::OutBack;
}

void UICopyTipPopup::Awake() {
    AwakeAnimation();
}

void UICopyTipPopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UICopyTipPopup>(registry).Field("contentText", &UICopyTipPopup::contentText);
}

}  // namespace tindra
