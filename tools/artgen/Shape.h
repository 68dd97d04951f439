#pragma once

#include <functional>
#include <vector>

namespace artgen {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

/// An axis-aligned box in pixels; drawing only visits pixels inside it.
struct Box {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

/// A filled region as a signed distance in pixels (negative inside), with a box that holds it. Pure
/// values: combining shapes copies them.
struct Shape {
    std::function<float(float, float)> distance;
    Box bounds;
};

Shape Circle(float cx, float cy, float radius);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape RoundRect(float x, float y, float width, float height, float radius);
/// A closed polygon through the points, in order.
Shape Polygon(std::vector<Vec2> points);
/// A star with `points` tips, the first pointing at `rotation` radians from straight up.
Shape Star(float cx, float cy, float outer, float inner, int points, float rotation = 0.0f);
/// A line from a to b with round caps.
Shape Capsule(Vec2 a, Vec2 b, float radius);
/// A pie slice of a disc between two angles (radians, clockwise from straight up).
Shape Wedge(float cx, float cy, float radius, float from, float to);

Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
/// a without b.
Shape Subtract(Shape a, Shape b);
/// The shape moved by (dx, dy).
Shape Offset(Shape shape, float dx, float dy);
/// The shape grown outwards by `amount` pixels (negative shrinks); rounds its corners.
Shape Grow(Shape shape, float amount);
/// A band `width` pixels wide centred on the shape's edge.
Shape Outline(Shape shape, float width);
/// The shape rotated by `radians` clockwise about (cx, cy).
Shape Rotate(Shape shape, float cx, float cy, float radians);

}  // namespace artgen
