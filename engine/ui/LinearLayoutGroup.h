#pragma once

#include <cstdint>

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// The direction a linear layout group stacks its children in.
enum class LayoutDirection : std::uint8_t { Horizontal, Vertical };

/// Stacks its children left to right (Horizontal) or top to bottom (Vertical) with `spacing` between
/// them inside the padding. With "control child size" on an axis the group sets the children's sizes
/// from their min/preferred/flexible sizes; otherwise it only positions them. "Force expand" gives every
/// child a flexible share of leftover space. Main thread only.
template <LayoutDirection Direction>
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { Set(m_Spacing, spacing); }
    bool ChildControlWidth() const { return m_ControlWidth; }
    void SetChildControlWidth(bool control) { Set(m_ControlWidth, control); }
    bool ChildControlHeight() const { return m_ControlHeight; }
    void SetChildControlHeight(bool control) { Set(m_ControlHeight, control); }
    bool ChildForceExpandWidth() const { return m_ExpandWidth; }
    void SetChildForceExpandWidth(bool expand) { Set(m_ExpandWidth, expand); }
    bool ChildForceExpandHeight() const { return m_ExpandHeight; }
    void SetChildForceExpandHeight(bool expand) { Set(m_ExpandHeight, expand); }

    void CalculateLayoutInput(int axis, std::span<const LayoutChild> children, const Rect& rect) override;
    void SetLayout(int axis, std::span<const LayoutChild> children, const Rect& rect) override;

private:
    static constexpr bool kVertical = Direction == LayoutDirection::Vertical;
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes GetChildSizes(const LayoutChild& child, int axis) const;
    template <typename T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    float m_Spacing = 0.0f;
    bool m_ControlWidth = false;
    bool m_ControlHeight = false;
    bool m_ExpandWidth = true;
    bool m_ExpandHeight = true;
};

/// Children side by side, left to right.
using HorizontalLayoutGroup = LinearLayoutGroup<LayoutDirection::Horizontal>;
/// Children one below the other, top to bottom.
using VerticalLayoutGroup = LinearLayoutGroup<LayoutDirection::Vertical>;

extern template class LinearLayoutGroup<LayoutDirection::Horizontal>;
extern template class LinearLayoutGroup<LayoutDirection::Vertical>;

}  // namespace engine
