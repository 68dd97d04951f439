#pragma once

#include <random>

#include "client/spin/WheelState.h"
#include "client/state/ObservableValue.h"

namespace tindra {

/// How one wheel of the family differs: its full speed, how its rest angle relates to the slot borders.
struct WheelFamilyRow {
    int velocity = 3000;
    /// The wheel's turn when built, in slot angles (+0.5 centres slot 0 under the pointer).
    float initialTurn = 0.5f;
    /// Added to a random stop's border angle, in slot angles.
    float borderOffset = 0.0f;
};

inline constexpr WheelFamilyRow kLuckySpinWheelRow{3000, 0.5f, 0.0f};
inline constexpr WheelFamilyRow kTaskSpinWheelRow{1500, 0.0f, 0.0f};
inline constexpr WheelFamilyRow kRaffleWheelRow{3000, -0.5f, 0.5f};

/// The turning, landing and random stop every wheel shares: the wheel's angle in degrees
/// (counter-clockwise positive), stepped once per frame on scaled time. Allocates nothing per step.
class WheelSpinMotion {
public:
    explicit WheelSpinMotion(WheelFamilyRow row = kLuckySpinWheelRow) : velocity(row.velocity), m_Row(row) {}

    /// The angle the wheel rests at when built with slot angle `slotAngle`.
    float InitialAngle(float slotAngle) const { return m_Row.initialTurn * slotAngle; }
    void SetAngle(float degrees) { m_Angle = degrees; }
    float Angle() const { return m_Angle; }
    /// The angle in [0, 360).
    float WrappedAngle() const;

    void Start();
    /// One frame of `dt` scaled seconds.
    void Step(float dt);
    /// Prepares the glide onto the slot of rotation `slotRotation`, `offset` degrees beside its centre.
    void LandOnSlot(float slotRotation, float offset);
    /// Prepares the glide onto the border `k` of a wheel of slot angle `slotAngle`, without extension.
    void StopAtBorder(float slotAngle, int k);
    /// A landing offset for slot angle `slotAngle`: uniform in [1 - A/2, A/2 - 1], both ends included.
    static float RandomOffset(float slotAngle, std::mt19937& random);

    float tempEndDegree = 0;
    int velocity;
    float AcceleateTime = 0.5f;
    float SpeedDownTime = 3;
    float _minTime = 1;
    float _tmpAngle = 0;
    float TempAngle2 = 0;
    float _time = 0;
    float _factor = 0;
    ObservableValue<WheelState> CurState{WheelState::None};

private:
    void BeginGlide(float from);

    WheelFamilyRow m_Row;
    float m_Angle = 0;
    float m_GlideTime = 0;
    bool m_Gliding = false;
};

}  // namespace tindra
