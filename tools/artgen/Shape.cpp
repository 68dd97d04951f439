/*
 * Builds shapes as a signed distance function, negative inside and zero on the edge, paired with a
 * bounding box. Basic shapes compute the distance from coordinates; the combining functions take
 * shapes by value, move their distance functions into a new closure and derive a new box. Shapes
 * therefore nest freely and share no state, but each sample calls through the whole nest. Whoever
 * changes a distance function must keep its box large enough to hold the inside.
 */
#include "tools/artgen/Shape.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/MathUtil.h"

namespace artgen {

namespace {

float Length(float x, float y) {
    return Sqrt(x * x + y * y);
}

Box Merge(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Boxes that do not meet give an inverted result, with x1 below x0 or y1 below y0; it is not
// clamped.
Box Overlap(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Box Inflate(const Box& box, float amount) {
    return {box.x0 - amount, box.y0 - amount, box.x1 + amount, box.y1 + amount};
}

}  // namespace

Shape Circle(float cx, float cy, float radius) {
    return {[=](float x, float y) { return Length(x - cx, y - cy) - radius; },
            {cx - radius, cy - radius, cx + radius, cy + radius}};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    // Scaled circle distance: exact on the axes, close enough elsewhere for anti-aliased edges.
    const float k = std::min(rx, ry);
    // Scaling by the smaller radius keeps the edge at zero and the slope at one or less. With rx
    // 10 and ry 5, a point 2 pixels above the top gives 2, and one 2 pixels past the right end
    // gives 1.
    return {[=](float x, float y) {
                const float nx = (x - cx) / rx;
                const float ny = (y - cy) / ry;
                return (Length(nx, ny) - 1.0f) * k;
            },
            {cx - rx, cy - ry, cx + rx, cy + ry}};
}

Shape RoundRect(float x, float y, float width, float height, float radius) {
    const float cx = x + width / 2;
    const float cy = y + height / 2;
    // Capping the radius keeps hx and hy from going negative. A 100 by 40 box asked for radius 50
    // gets r = 20, hx = 30 and hy = 0, which is a pill.
    const float r = std::min(radius, std::min(width, height) / 2);
    const float hx = width / 2 - r;
    const float hy = height / 2 - r;
    return {[=](float px, float py) {
                const float qx = std::fabs(px - cx) - hx;
                const float qy = std::fabs(py - cy) - hy;
                // The first term measures points beyond the inner box, the second points within
                // it. For that pill the centre gives 0 + 0 - 20 = -20, and a point 60 to the right
                // gives 30 + 0 - 20 = 10.
                return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {x, y, x + width, y + height}};
}

// Needs at least one point, since points[0] seeds the box. The outline closes itself from the last
// point to the first, in either winding direction.
Shape Polygon(std::vector<Vec2> points) {
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec2& p : points) box = Merge(box, {p.x, p.y, p.x, p.y});
    return {[pts = std::move(points)](float x, float y) {
                float best = 1e30f;
                bool inside = false;
                const std::size_t n = pts.size();
                for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                    const Vec2 a = pts[j];
                    const Vec2 b = pts[i];
                    const float ex = b.x - a.x;
                    const float ey = b.y - a.y;
                    const float wx = x - a.x;
                    const float wy = y - a.y;
                    // Projects the point onto the edge and clamps it to the ends. Neighbouring
                    // corners must differ, because the squared edge length is the divisor.
                    const float t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
                    const float dx = wx - ex * t;
                    const float dy = wy - ey * t;
                    best = std::min(best, dx * dx + dy * dy);
                    // Counts edges crossed by a ray going right; an odd count means inside. The
                    // first test treats a shared corner as part of one edge only and rules out ey
                    // == 0 before the division.
                    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
                }
                // The loop compares squared distances, so a single root at the end is enough.
                const float d = Sqrt(best);
                return inside ? -d : d;
            },
            box};
}

Shape Star(float cx, float cy, float outer, float inner, int points, float rotation) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Angle zero points straight up and angles grow clockwise. Corners alternate between the
        // two radii, so five points make ten corners 36 degrees apart.
        const float angle = rotation + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        corners.push_back({cx + r * Sin(angle), cy - r * Cos(angle)});
    }
    return Polygon(std::move(corners));
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    return {
        [=](float x, float y) {
            const float ex = b.x - a.x;
            const float ey = b.y - a.y;
            const float len2 = ex * ex + ey * ey;
            // When both ends coincide, t stays 0 and the capsule becomes a circle round a.
            const float t = len2 > 0 ? Clamp01(((x - a.x) * ex + (y - a.y) * ey) / len2) : 0.0f;
            return Length(x - a.x - ex * t, y - a.y - ey * t) - radius;
        },
        Inflate({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, radius)};
}

Shape Wedge(float cx, float cy, float radius, float from, float to) {
    std::vector<Vec2> pts{{cx, cy}};
    // Steps are about 0.05 radians, so a quarter turn gets 31 of them; a very narrow wedge still
    // gets two.
    const int steps = std::max(2, static_cast<int>((to - from) / 0.05f));
    for (int i = 0; i <= steps; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        // Slightly past the radius so the circle below gives the round rim.
        pts.push_back({cx + radius * 1.2f * Sin(angle), cy - radius * 1.2f * Cos(angle)});
    }
    return Intersect(Polygon(std::move(pts)), Circle(cx, cy, radius));
}

Shape Union(Shape a, Shape b) {
    const Box box = Merge(a.bounds, b.bounds);
    return {[a = std::move(a.distance), b = std::move(b.distance)](float x, float y) {
                // The smaller distance wins, so being inside either shape is enough.
                return std::min(a(x, y), b(x, y));
            },
            box};
}

Shape Intersect(Shape a, Shape b) {
    const Box box = Overlap(a.bounds, b.bounds);
    return {[a = std::move(a.distance), b = std::move(b.distance)](float x, float y) {
                // The larger distance wins, so a point must be inside both. Near corners the value
                // can be less than the true distance, though the edge itself is exact.
                return std::max(a(x, y), b(x, y));
            },
            box};
}

Shape Subtract(Shape a, Shape b) {
    // Taking b away cannot extend a, so a's box still holds the result.
    const Box box = a.bounds;
    return {[a = std::move(a.distance), b = std::move(b.distance)](float x, float y) {
                return std::max(a(x, y), -b(x, y));
            },
            box};
}

Shape Offset(Shape shape, float dx, float dy) {
    const Box& b = shape.bounds;
    const Box box{b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy};
    // The sample point moves back by the offset, which has the same effect as moving the shape
    // forward.
    return {[d = std::move(shape.distance), dx, dy](float x, float y) { return d(x - dx, y - dy); }, box};
}

Shape Grow(Shape shape, float amount) {
    // A negative amount shrinks the shape but keeps the old box, which is then larger than needed
    // and still valid.
    const Box box = Inflate(shape.bounds, std::max(amount, 0.0f));
    return {[d = std::move(shape.distance), amount](float x, float y) { return d(x, y) - amount; }, box};
}

Shape Outline(Shape shape, float width) {
    const Box box = Inflate(shape.bounds, width / 2);
    // The stroke is centred on the edge: a width of 4 covers distances from -2 to 2, half inside
    // and half outside.
    return {
        [d = std::move(shape.distance), width](float x, float y) { return std::fabs(d(x, y)) - width / 2; },
        box};
}

Shape Rotate(Shape shape, float cx, float cy, float radians) {
    const Box& b = shape.bounds;
    // The rotated box is held by the circle round the original box's far corner.
    const float reach = std::max({Length(b.x0 - cx, b.y0 - cy), Length(b.x1 - cx, b.y0 - cy),
                                  Length(b.x0 - cx, b.y1 - cy), Length(b.x1 - cx, b.y1 - cy)});
    const float c = Cos(radians);
    const float s = Sin(radians);
    return {[d = std::move(shape.distance), cx, cy, c, s](float x, float y) {
                const float dx = x - cx;
                const float dy = y - cy;
                // The sample is turned backwards by the angle, which turns the shape clockwise on
                // a picture whose y grows downwards, the same sense as the angles in Star and
                // Wedge.
                return d(cx + dx * c + dy * s, cy - dx * s + dy * c);
            },
            {cx - reach, cy - reach, cx + reach, cy + reach}};
}

}  // namespace artgen
