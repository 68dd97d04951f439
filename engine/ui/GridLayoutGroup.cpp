/*
 * Computes the size a grid of equal cells asks for and places the children in it.
 * CalculateLayoutInput reports totals per axis, and SetLayout then sizes the cells on axis 0 and
 * positions them on axis 1. The width has to be settled before either axis 1 call, because a
 * flexible grid derives its column count from rect.width. Both methods share the rounding helpers,
 * so the rows asked for and the rows filled are counted the same way.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Rounds up, so a partly filled line counts as a whole one: 7 children at 3 per line give (7 + 2)
// / 3 = 3 lines.
int CeilDiv(int count, int per) {
    return per <= 0 ? count : (count + per - 1) / per;
}
// How many cells of `cell` + `spacing` fit in `available` (at least one).
int CellsThatFit(float available, float cell, float spacing) {
    if (cell + spacing <= 0.0f) return INT_MAX;
    // n cells have only n - 1 gaps, hence the one extra spacing added to the available length. For
    // 320 with cells of 100 and spacing 10 this is 330.001 / 110, so 3 cells. The 0.001 keeps
    // rounding error from flooring an exact fit to 2.
    return std::max(1, static_cast<int>(std::floor((available + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis, std::span<const LayoutChild> children,
                                           const Rect& rect) {
    int count = static_cast<int>(children.size());
    RectOffset padding = Padding();
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (m_Constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = m_ConstraintCount;
        } else if (m_Constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, m_ConstraintCount);
        } else {
            // Prefers a roughly square grid: 10 children ask for 4 columns, while the minimum
            // stays at one.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        }
        auto width = [&](int columns) {
            // Each column brings a gap and the last one is taken off again: 3 columns of 100 with
            // spacing 10 give 320 plus padding.
            return padding.Horizontal() + (m_CellSize.x + m_Spacing.x) * static_cast<float>(columns) -
                   m_Spacing.x;
        };
        SetTotals(0, width(minColumns), width(std::max(minColumns, preferredColumns)), -1.0f);
        return;
    }
    int rows = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, m_ConstraintCount);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        rows = m_ConstraintCount;
    } else {
        rows = CeilDiv(count, CellsThatFit(rect.width - padding.Horizontal(), m_CellSize.x, m_Spacing.x));
    }
    float height = padding.Vertical() + (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) - m_Spacing.y;
    // Minimum and preferred height are equal, as the row count is already decided; -1 means no
    // opinion on flexible size.
    SetTotals(1, height, height, -1.0f);
}

void GridLayoutGroup::SetLayout(int axis, std::span<const LayoutChild> children, const Rect& rect) {
    if (axis == 0) {
        // Sizes first; positions need both axes, so the vertical pass places the cells.
        for (const LayoutChild& child : children) {
            SetChildAlongAxis(*child.object, 0, 0.0f, m_CellSize.x);
            SetChildAlongAxis(*child.object, 1, 0.0f, m_CellSize.y);
        }
        return;
    }
    int count = static_cast<int>(children.size());
    // Also keeps the clamps below valid, since their upper bounds need at least one child.
    if (count == 0) return;
    RectOffset padding = Padding();
    int columns = 1, rows = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        columns = m_ConstraintCount;
        rows = std::max(1, CeilDiv(count, columns));
    } else if (m_Constraint == Constraint::FixedRowCount) {
        rows = m_ConstraintCount;
        columns = std::max(1, CeilDiv(count, rows));
    } else {
        columns = CellsThatFit(rect.width - padding.Horizontal(), m_CellSize.x, m_Spacing.x);
        rows = CellsThatFit(rect.height - padding.Vertical(), m_CellSize.y, m_Spacing.y);
    }
    // perMainAxis is how many cells fill a line before the next one begins. The actual counts are
    // cut to what the children can occupy, so that alignment and flipping work on the used block:
    // 2 children in a row with room for 5 are aligned as 2 columns.
    int perMainAxis = 0, actualColumns = 0, actualRows = 0;
    if (m_StartAxis == Axis::Horizontal) {
        perMainAxis = columns;
        actualColumns = std::clamp(columns, 1, count);
        actualRows = std::clamp(rows, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = rows;
        actualRows = std::clamp(rows, 1, count);
        actualColumns = std::clamp(columns, 1, CeilDiv(count, perMainAxis));
    }
    float requiredX = static_cast<float>(actualColumns) * m_CellSize.x +
                      static_cast<float>(actualColumns - 1) * m_Spacing.x;
    float requiredY =
        static_cast<float>(actualRows) * m_CellSize.y + static_cast<float>(actualRows - 1) * m_Spacing.y;
    float startX = StartOffset(0, requiredX, rect);
    float startY = StartOffset(1, requiredY, rect);
    bool flipX = m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight;
    bool flipY = m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // With 3 cells per line, child 5 lands at x 2, y 1 when rows fill first, and at x 1, y 2
        // when columns do.
        int x = m_StartAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = m_StartAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors within the used block: with 3 columns, x 0 becomes 2.
        if (flipX) x = actualColumns - 1 - x;
        if (flipY) y = actualRows - 1 - y;
        SetChildAlongAxis(*children[i].object, 0,
                          startX + (m_CellSize.x + m_Spacing.x) * static_cast<float>(x), m_CellSize.x);
        SetChildAlongAxis(*children[i].object, 1,
                          startY + (m_CellSize.y + m_Spacing.y) * static_cast<float>(y), m_CellSize.y);
    }
}

}  // namespace engine
