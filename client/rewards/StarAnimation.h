#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// A twinkling star on a picture: turns at a constant random rate, fades in and out and breathes in
/// size, each loop with a fresh random duration. Min/max pairs may be given in either order. Main thread.
class StarAnimation : public engine::Component {
public:
    engine::Handle<engine::Image> m_Image;
    float fadeDurationMax = 1;
    float fadeDurationMin = 2;
    float scaleDurationMax = 1;
    float scaleDurationMin = 2;
    float scaleMax = 0.8f;
    float scaleMin = 0.5f;
    float rotateSpeedMax = 90;
    float rotateSpeedMin = -90;
    /// Degrees per second, picked when created.
    float m_RotateSpeed = 0;

    /// A uniform float between a and b, in whichever order they are given.
    static float RandomBetween(float a, float b);

protected:
    void Awake() override;
    void Update() override;

private:
    void Fade();
    void Scale();
};

}  // namespace tindra
