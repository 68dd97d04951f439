#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

/// Overrides the sizes a node reports to layout groups (values below 0 are unset), or takes the node out
/// of its parent's layout altogether. Wins over the node's other layout elements. A maximum caps the
/// preferred size the node's elements ask for (a message that grows with its text up to a limit).
/// Main thread only.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool IgnoreLayout() const { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool ignore);
    float MinWidth() const { return m_Min.x; }
    float MinHeight() const { return m_Min.y; }
    float PreferredWidth() const { return m_Preferred.x; }
    float PreferredHeight() const { return m_Preferred.y; }
    float FlexibleWidth() const { return m_Flexible.x; }
    float FlexibleHeight() const { return m_Flexible.y; }
    float MaxWidth() const { return m_Max.x; }
    float MaxHeight() const { return m_Max.y; }
    void SetMinWidth(float value) { Set(m_Min.x, value); }
    void SetMinHeight(float value) { Set(m_Min.y, value); }
    void SetPreferredWidth(float value) { Set(m_Preferred.x, value); }
    void SetPreferredHeight(float value) { Set(m_Preferred.y, value); }
    void SetFlexibleWidth(float value) { Set(m_Flexible.x, value); }
    void SetFlexibleHeight(float value) { Set(m_Flexible.y, value); }
    void SetMaxWidth(float value) { Set(m_Max.x, value); }
    void SetMaxHeight(float value) { Set(m_Max.y, value); }

    LayoutSizes GetLayoutSizes(int axis, Vector2 currentSize) const override;
    int LayoutPriority() const override { return 1; }
    float MaxSize(int axis) const override { return axis == 0 ? m_Max.x : m_Max.y; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float value);

    Vector2 m_Min{-1.0f, -1.0f};
    Vector2 m_Preferred{-1.0f, -1.0f};
    Vector2 m_Flexible{-1.0f, -1.0f};
    Vector2 m_Max{-1.0f, -1.0f};
    bool m_IgnoreLayout = false;
};

}  // namespace engine
