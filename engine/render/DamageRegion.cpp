/*
 * Collects changed pixel rectangles and merges those that meet, so the stored ones stay non-empty
 * and apart from each other. Clipping to the screen waits until the rectangles are read.
 */
#include "engine/render/DamageRegion.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Rounds outwards, then adds the margin: an edge span of 2.3 to 5.2 with margin 1 becomes 1 to 7.
PixelRect PixelRect::Covering(const Rect& rect, int margin) {
    // Clamped in float first so a wild coordinate cannot overflow the cast.
    auto edge = [](float value) { return static_cast<int>(std::clamp(value, -1.0e8f, 1.0e8f)); };
    return {edge(std::floor(rect.x)) - margin, edge(std::floor(rect.y)) - margin,
            edge(std::ceil(rect.XMax())) + margin, edge(std::ceil(rect.YMax())) + margin};
}

// Rectangles that do not overlap give inverted or zero-sized bounds, which Empty() reports.
PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

PixelRect PixelRect::Unite(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

void DamageRegion::Add(const PixelRect& rect) {
    if (m_All || rect.Empty()) return;
    PixelRect merged = rect;
    // Absorb every rectangle the new one meets (touching counts), repeating as it grows.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = m_Rects.begin(); it != m_Rects.end(); ++it) {
            // Grown by one pixel so that shared edges and corners count: 0..10 meets 10..20, but
            // not 11..20.
            PixelRect touching{merged.x0 - 1, merged.y0 - 1, merged.x1 + 1, merged.y1 + 1};
            if (PixelRect::Intersect(touching, *it).Empty()) continue;
            merged = PixelRect::Unite(merged, *it);
            m_Rects.erase(it);
            grew = true;
            // The erase invalidated the iterator, and the larger rectangle may now reach ones
            // already passed, so the scan starts over.
            break;
        }
    }
    m_Rects.push_back(merged);
    // A ninth rectangle collapses the list into one bounding box. The empty starting value is
    // ignored by Unite.
    if (m_Rects.size() > kMaxRects) {
        PixelRect all;
        for (const PixelRect& r : m_Rects) all = PixelRect::Unite(all, r);
        m_Rects.assign(1, all);
    }
}

void DamageRegion::Clear() {
    m_All = false;
    m_Rects.clear();
}

std::vector<PixelRect> DamageRegion::Rectangles(int width, int height) const {
    const PixelRect screen{0, 0, width, height};
    if (m_All) return {screen};
    std::vector<PixelRect> clipped;
    for (const PixelRect& rect : m_Rects) {
        PixelRect inside = PixelRect::Intersect(rect, screen);
        if (!inside.Empty()) clipped.push_back(inside);
    }
    return clipped;
}

}  // namespace engine
