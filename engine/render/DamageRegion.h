#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Rect.h"

namespace engine {

/// A rectangle of whole screen pixels, origin bottom-left, y up like the UI: columns x0..x1-1, rows
/// y0..y1-1. Empty when x1 <= x0 or y1 <= y0.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    std::int64_t Area() const { return Empty() ? 0 : std::int64_t{x1 - x0} * (y1 - y0); }
    bool operator==(const PixelRect&) const = default;
    /// The whole pixels `rect` touches, grown by `margin` on every side.
    static PixelRect Covering(const Rect& rect, int margin);
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
    static PixelRect Unite(const PixelRect& a, const PixelRect& b);
};

/// The parts of a frame that must be drawn again: a few rectangles, merged when they meet, clipped to
/// the screen. Many small changes collapse into one bounding rectangle rather than a long list, since
/// each rectangle costs a pass over the draw list.
class DamageRegion {
public:
    /// Marks the whole screen.
    void AddAll() { m_All = true; }
    void Add(const PixelRect& rect);
    void Clear();
    bool None() const { return !m_All && m_Rects.empty(); }
    bool All() const { return m_All; }
    /// The damaged rectangles clipped to a width × height screen (the whole screen when All()).
    std::vector<PixelRect> Rectangles(int width, int height) const;

private:
    static constexpr std::size_t kMaxRects = 8;
    bool m_All = false;
    std::vector<PixelRect> m_Rects;
};

}  // namespace engine
