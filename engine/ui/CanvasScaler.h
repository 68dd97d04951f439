#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Vector2.h"

namespace engine {

/// How a canvas scaler derives its scale factor.
enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };
/// With ScaleWithScreenSize: how width and height ratios combine. Expand keeps the whole reference
/// area visible (the smaller ratio), Shrink fills the screen (the larger), MatchWidthOrHeight blends.
enum class ScreenMatchMode : std::uint8_t { MatchWidthOrHeight, Expand, Shrink };

/// Sits on a root canvas and sets how many screen pixels one UI unit covers. Defaults are the game's:
/// scale with the screen from a 720 × 1280 reference, Expand. The canvas's size in UI units is then
/// screen size ÷ scale factor. Main thread only.
class CanvasScaler : public Component {
public:
    ScaleMode UiScaleMode() const { return m_ScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_ScaleMode = mode; }
    Vector2 ReferenceResolution() const { return m_ReferenceResolution; }
    /// Non-positive components are ignored (the scale falls back to 1 on that axis).
    void SetReferenceResolution(Vector2 resolution) { m_ReferenceResolution = resolution; }
    ScreenMatchMode MatchMode() const { return m_MatchMode; }
    void SetMatchMode(ScreenMatchMode mode) { m_MatchMode = mode; }
    /// 0 = match width, 1 = match height (MatchWidthOrHeight only).
    float MatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float match) { m_Match = match; }
    /// The factor used with ConstantPixelSize.
    float ConstantScaleFactor() const { return m_ConstantScale; }
    void SetConstantScaleFactor(float scale) { m_ConstantScale = scale; }
    /// Sprite pixels per UI unit at scale 1 (sprites' own pixelsPerUnit is divided by this).
    float ReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }

    /// The scale factor for a screen of `screenSize` pixels; always positive.
    float ScaleFactorFor(Vector2 screenSize) const;

private:
    ScaleMode m_ScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_ReferenceResolution{720.0f, 1280.0f};
    ScreenMatchMode m_MatchMode = ScreenMatchMode::Expand;
    float m_Match = 0.0f;
    float m_ConstantScale = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
};

}  // namespace engine
