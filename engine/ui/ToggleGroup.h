#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class Toggle;

/// Makes its toggles exclusive: at most one on; with allowSwitchOff off (the default), also at least
/// one, the first being switched on when the group starts with none. Main thread only.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    /// The toggles that are on (valid for this call).
    std::vector<Toggle*> ActiveToggles() const;
    /// Turns every toggle off, even without allowSwitchOff.
    void SetAllTogglesOff(bool notify = true);
    /// The toggles registered, in registration order (valid for this call).
    std::vector<Toggle*> Toggles() const;

protected:
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// `toggle` turned on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool notify);
    void EnsureValidState();

    bool m_AllowSwitchOff = false;
    std::vector<Handle<Toggle>> m_Toggles;
};

}  // namespace engine
