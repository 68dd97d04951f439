#pragma once

#include <memory>
#include <string>

#include "client/core/E_MainUI.h"
#include "engine/assets/FieldValue.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace tindra {

/// One bottom toggle of the main page, as the view configures it.
struct MainUIToggle {
    E_MainUI type = E_MainUI::UIScratcher;
    engine::Handle<engine::Toggle> toggle;
    /// What the bottom bar shows while this tab is selected.
    std::shared_ptr<const engine::Sprite> buttomBG;
    /// What the top bar shows behind its balances while this tab is selected.
    std::shared_ptr<const engine::Sprite> moneyBG;
};

}  // namespace tindra

namespace engine {

/// A MainUIToggle in a template: {"type": 1, "toggle": "path", "buttomBG": "sprite", "moneyBG": "sprite"}.
template <>
struct FieldValue<tindra::MainUIToggle> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context,
                            tindra::MainUIToggle& out);
};

}  // namespace engine
