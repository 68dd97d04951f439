#pragma once

#include <cstdint>

#include "engine/scene/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Places its children in equal cells, row by row (or column by column) from a start corner. The number
/// of columns comes from the width (Flexible) or is fixed by a column or row count. Main thread only.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis : std::uint8_t { Horizontal, Vertical };
    enum class Constraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 size) { Set(m_CellSize, size); }
    Vector2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 spacing) { Set(m_Spacing, spacing); }
    Corner StartCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner corner) { Set(m_StartCorner, corner); }
    /// The axis filled first.
    Axis StartAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis axis) { Set(m_StartAxis, axis); }
    Constraint GetConstraint() const { return m_Constraint; }
    void SetConstraint(Constraint constraint) { Set(m_Constraint, constraint); }
    /// Columns or rows with a fixed constraint; at least 1.
    int ConstraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int count) { Set(m_ConstraintCount, count < 1 ? 1 : count); }

    void CalculateLayoutInput(int axis, std::span<const LayoutChild> children, const Rect& rect) override;
    void SetLayout(int axis, std::span<const LayoutChild> children, const Rect& rect) override;

private:
    template <typename T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    Vector2 m_CellSize{100.0f, 100.0f};
    Vector2 m_Spacing;
    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
};

}  // namespace engine
