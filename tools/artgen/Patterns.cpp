/*
 * Expresses repeating patterns as signed distances, negative inside, bounded by the whole picture.
 * PatternShape returns a closure that folds a pixel's position into one period, using Band for
 * stripes of some kind and Wrap for cells with a centre, and measures within that period. Only
 * Rays and Rings use the given centre; the others repeat from the origin. Nothing is painted until
 * a caller fills the returned shape.
 */
#include "tools/artgen/Patterns.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Distance from v to the nearest multiple of period, signed so the band of `width` is inside.
float Band(float v, float period, float width) {
    // Using floor keeps m in [0, period) for negative v as well. The band lies in the middle of
    // the period: with period 10 and width 4 it covers 3 to 7, so v = 12 gives m = 2 and a
    // distance of 1.
    const float m = v - period * std::floor(v / period);
    return std::fabs(m - period / 2) - width / 2;
}

// Offset from the middle of v's cell, from -period/2 up to period/2. With period 10, v = 12 gives
// -3.
float Wrap(float v, float period) {
    return v - period * std::floor(v / period) - period / 2;
}

}  // namespace

Shape PatternShape(Pattern pattern, float w, float h, float scale, float cx, float cy) {
    const Box all{0, 0, w, h};
    switch (pattern) {
        case Pattern::Rays:
            return {[=](float x, float y) {
                        const float dx = x - cx;
                        const float dy = y - cy;
                        const float r = Sqrt(dx * dx + dy * dy);
                        // A scale of 12 gives sectors of 30 degrees, half of each filled. The
                        // scale should be a whole number, or the rays do not meet cleanly where
                        // Atan2 jumps from pi to -pi.
                        const float sector = 2 * kPi / scale;  // scale = number of rays
                        const float a = Atan2(dy, dx);
                        // Band returns an angle here; multiplying by the radius turns it into
                        // pixels along the arc, which keeps edges equally sharp near and far.
                        return Band(a, sector, sector / 2) * std::max(r, 1.0f);
                    },
                    all};
        case Pattern::Stripes:
            // The factor is 1/sqrt(2), which turns x + y into a true length across the diagonal
            // stripes.
            return {[=](float x, float y) { return Band((x + y) * 0.7071f, scale, scale * 0.45f); }, all};
        case Pattern::Dots:
            return {[=](float x, float y) {
                        const float row = std::floor(y / scale);
                        // Alternate rows move by half a period, so the dots are staggered.
                        const float shift = (static_cast<int>(row) % 2 == 0) ? 0.0f : scale / 2;
                        const float dx = Wrap(x + shift, scale);
                        const float dy = Wrap(y, scale);
                        return Sqrt(dx * dx + dy * dy) - scale * 0.22f;
                    },
                    all};
        case Pattern::Diamonds:
            return {[=](float x, float y) {
                        const float u = Wrap(x, scale);
                        // Dividing by 1.4 after wrapping stretches the diamond upwards: its
                        // half-width is 0.32 of scale and its half-height 0.448.
                        const float v = Wrap(y, scale * 1.4f) / 1.4f;
                        return (std::fabs(u) + std::fabs(v) - scale * 0.32f) * 0.7071f;
                    },
                    all};
        case Pattern::Rings:
            return {[=](float x, float y) {
                        const float dx = x - cx;
                        const float dy = y - cy;
                        return Band(Sqrt(dx * dx + dy * dy), scale, scale * 0.4f);
                    },
                    all};
        case Pattern::Chevrons:
            return {[=](float x, float y) {
                        const float u = Wrap(x, scale * 2);
                        // The folded u climbs from 0 to scale and back over two periods, bending
                        // straight bands into a zigzag.
                        return Band(y + std::fabs(u), scale, scale * 0.45f) * 0.7071f;
                    },
                    all};
        case Pattern::Waves:
            return {[=](float x, float y) {
                        // The sine repeats every 2 * scale pixels and shifts the band by up to
                        // 0.35 * scale either way.
                        return Band(y + scale * 0.35f * Sin(x / scale * 2 * kPi * 0.5f), scale, scale * 0.4f);
                    },
                    all};
        case Pattern::Honeycomb:
            return {[=](float x, float y) {
                        // Distance to the nearest hexagon centre of a pointy-top grid, as a hexagon metric.
                        const float sx = scale;
                        const float sy = scale * 0.866f;
                        const float row = std::floor(y / sy);
                        float best = 1e9f;
                        // The nearest centre may lie in a neighbouring cell because rows are
                        // staggered, so three rows of three columns are tried.
                        for (float r = row - 1; r <= row + 1; r += 1) {
                            const float shift = (static_cast<int>(r) % 2 == 0) ? 0.0f : sx / 2;
                            const float col = std::floor((x - shift) / sx);
                            for (float c = col - 1; c <= col + 1; c += 1) {
                                const float hx = std::fabs(x - (c * sx + shift + sx / 2));
                                const float hy = std::fabs(y - (r * sy + sy / 2));
                                best = std::min(best, std::max(hx, hx * 0.5f + hy * 0.866f));
                            }
                        }
                        // Centres in a row are one scale apart and each hexagon reaches 0.38 of it
                        // sideways, leaving a gap of 0.24 * scale.
                        return best - scale * 0.38f;
                    },
                    all};
    }
    // A value outside the enum gets a constant positive distance, so no point counts as inside.
    return {[](float, float) { return 1.0f; }, all};
}

}  // namespace artgen
