#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/IAlphaTarget.h"

namespace engine {

/// Settings a subtree inherits: its alpha multiplies every graphic below, blocksRaycasts off lets
/// pointers pass through all of them, interactable off disables every control below. Groups nest
/// multiplicatively unless one ignores its parents. Fade tweens drive the alpha. Main thread only.
class CanvasGroup : public Component, public IAlphaTarget {
public:
    float Alpha() const override { return m_Alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float alpha) override;
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    /// Start afresh here instead of combining with the groups above.
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_IgnoreParentGroups = ignore; }

private:
    float m_Alpha = 1.0f;
    bool m_BlocksRaycasts = true;
    bool m_Interactable = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace engine
