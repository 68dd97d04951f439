/*
 * Keeps handles to its toggles and switches the others off when one turns on. Toggle calls in
 * through Register, Unregister and NotifyToggleOn; the group calls back into Toggle::Set for the
 * bulk switch-off and the check at start.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : Toggles()) {
        if (toggle->IsOn()) on.push_back(toggle);
    }
    return on;
}

// Skips handles that no longer resolve. The result is a separate list, so listeners that change
// the registration do not disturb a loop over it.
std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> toggles;
    for (const auto& handle : m_Toggles) {
        if (Toggle* toggle = handle.Get()) toggles.push_back(toggle);
    }
    return toggles;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allow = m_AllowSwitchOff;
    // Without this, Toggle::Set would turn the last toggle straight back on.
    m_AllowSwitchOff = true;
    for (Toggle* toggle : Toggles()) toggle->Set(false, notify);
    m_AllowSwitchOff = allow;
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::Register(Toggle& toggle) {
    Handle<Toggle> handle(toggle);
    // Both SetGroup and OnEnable register, so duplicates are ignored here.
    if (std::find(m_Toggles.begin(), m_Toggles.end(), handle) == m_Toggles.end()) m_Toggles.push_back(handle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(m_Toggles, Handle<Toggle>(toggle));
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* other : Toggles()) {
        if (other == &toggle || !other->IsOn()) continue;
        // Straight to the field: the group rule must not bounce the other toggle back on.
        other->m_IsOn = false;
        other->ShowGraphic();
        if (notify) other->m_OnValueChanged.Raise(false);
    }
}

// Picks by registration order. The surplus toggles do go off, because the first one stays on and
// satisfies the group rule in Toggle::Set.
void ToggleGroup::EnsureValidState() {
    auto on = ActiveToggles();
    if (on.empty() && !m_AllowSwitchOff) {
        auto toggles = Toggles();
        if (!toggles.empty()) toggles.front()->SetIsOn(true);
        return;
    }
    // More than one on (set up that way in a view): keep the first.
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->Set(false, true);
}

}  // namespace engine
