#pragma once

#include <string>

#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// A short confirmation line ("Submit Successful!", a copied code). Queued behind other popups, one at a
/// time, stacking; opens over 0.6 s with an out-back ease. The caller closes it (usually after a
/// second). Template "Prefabs/UI/UICopyTipPopup". Main thread only.
class UICopyTipPopup : public UIBasePopup {
public:
    UICopyTipPopup();

    /// Opens the tip with `content`; the handle lets the caller close it, and goes null once it is gone.
    static engine::Task<engine::Handle<UICopyTipPopup>> Show(std::string content);

    /// Registers the view and its fields for templates.
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Text> contentText;

protected:
    void Awake() override;
};

}  // namespace tindra
