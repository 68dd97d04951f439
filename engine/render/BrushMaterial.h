#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/render/Vector4.h"

namespace engine {

/// The scratch brush: a CPU material that erases its main texture along a stroke.
///
/// Properties: "_Range" (brush radius as a fraction of the texture's width: radius in pixels =
/// _Range × width; default 0.1), "_StartPosition" (x, y = first point of the stroke; kept for the caller,
/// not used by painting) and "_Positions" (x, y = current point, z, w = previous point). Points are 0..1
/// across the texture with the origin at its BOTTOM-left and v up, like the UI's local coordinates of the
/// cover rectangle divided by its size; v = 1 is the texture's top row.
///
/// Paint() sets alpha to 0 (colour kept) on every pixel whose centre lies within the radius of the
/// segment previous → current (a capsule: round caps). A previous point of (0, 0) means "first step of a
/// stroke" and paints only a dot at the current point; all-zero positions mean no stroke and paint
/// nothing. Work is proportional to the brush footprint: only the capsule's rows and spans are visited.
///
/// The material keeps the exact number of pixels with alpha below 255: counted in full when the main
/// texture is set, then updated per pixel that Paint() changes. Writes to the texture by anyone else must
/// be followed by Recount(). Copies share the main texture (like a material instance). Main thread only.
class BrushMaterial {
public:
    /// Makes `texture` the surface that Paint() erases and counts its transparent pixels. Null clears it.
    void SetMainTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& MainTexture() const { return m_Main; }

    /// Sets or reads a float property; unknown names are kept too (0 when never set).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;

    /// Erases the current step of the stroke into the main texture (in place) and marks it changed when a
    /// pixel changed. Nothing without a main texture.
    void Paint();

    /// Pixels of the main texture with alpha below 255, kept exactly; O(1).
    std::size_t TransparentCount() const { return m_Transparent; }
    /// TransparentCount() ÷ pixel count (0 without a main texture); O(1).
    double TransparentShare() const;
    /// Counts the main texture again after someone else wrote its pixels.
    void Recount();
    /// Full count of pixels with alpha below 255: one pass over the pixels.
    static std::size_t CountTransparent(const Texture& texture);

private:
    void EraseCapsule(double ax, double ay, double bx, double by, double radius);

    std::shared_ptr<Texture> m_Main;
    std::size_t m_Transparent = 0;
    std::map<std::string, float, std::less<>> m_Floats{{"_Range", 0.1f}};
    std::map<std::string, Vector4, std::less<>> m_Vectors;
};

}  // namespace engine
