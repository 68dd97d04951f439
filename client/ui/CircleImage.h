#pragma once

#include <vector>

#include "client/ui/BaseImage.h"

namespace tindra {

/// A picture drawn as a disc or a ring, optionally only part of the way round, that also limits touches
/// to the shape it last drew (avatars, round buttons, progress rings). Main thread only.
class CircleImage : public BaseImage {
public:
    /// Fraction of the circle drawn, counter-clockwise from the right; only exactly 1 closes the shape.
    float fillPercent = 1.0f;
    /// A disc; false draws a ring `thickness` wide.
    bool fill = true;
    /// Ring width in layout units, kept within [0, half the width] each frame.
    float thickness = 5.0f;
    /// Segments of a full circle.
    int segements = 20;

    /// The inner and outer outline points of the last drawn mesh (local units); empty before the first.
    const std::vector<engine::Vector2>& innerVertices() const { return m_InnerVertices; }
    const std::vector<engine::Vector2>& outterVertices() const { return m_OutterVertices; }

    /// Without a picture: anywhere in the rectangle. With one: inside the last drawn outlines (an odd
    /// number of edge crossings), so a ring's hole and the undrawn part of a partial disc let touches by.
    bool HitTest(engine::Vector2 screenPoint) const override;

protected:
    void Update() override;
    void OnPopulateMesh(engine::MeshData& mesh, const engine::Rect& rect) override;

private:
    std::vector<engine::Vector2> m_InnerVertices;
    std::vector<engine::Vector2> m_OutterVertices;
};

}  // namespace tindra
