/*
 * Turns a wheel frame by frame, from speeding up to resting on a chosen angle. Start begins the
 * spin, LandOnSlot or StopAtBorder sets the target once the result is known, and Step does the
 * moving and the later state changes. While spinning, the angle only decreases; a glide then eases
 * TempAngle2 towards tempEndDegree.
 */
#include "client/spin/WheelSpinMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"

namespace tindra {

float WheelSpinMotion::WrappedAngle() const {
    // fmod keeps the sign of its argument, so -30 stays -30 and becomes 330 below.
    float z = std::fmod(m_Angle, 360.0f);
    return z < 0 ? z + 360.0f : z;
}

void WheelSpinMotion::Start() {
    _time = 0;
    m_Gliding = false;
    CurState = WheelState::Start;
}

void WheelSpinMotion::Step(float dt) {
    WheelState state = CurState.Value();
    if (state == WheelState::None || state == WheelState::End) return;
    _time += dt;
    // The glide runs from the moment the result is known, whether it is shown yet or not.
    if (m_Gliding) {
        m_GlideTime = std::min(m_GlideTime + dt, SpeedDownTime);
        double t = SpeedDownTime > 0 ? m_GlideTime / SpeedDownTime : 1.0;
        TempAngle2 = _tmpAngle + (tempEndDegree - _tmpAngle) *
                                     static_cast<float>(engine::Evaluate(engine::Ease::OutQuad, t));
        if (m_GlideTime >= SpeedDownTime) TempAngle2 = tempEndDegree;
    }
    if (state != WheelState::Down) {
        _factor = std::min(_time / AcceleateTime, 1.0f);
        m_Angle -= dt * _factor * static_cast<float>(velocity);
    } else {
        m_Angle = TempAngle2;
        if (std::abs(TempAngle2 - tempEndDegree) <= 0.1f) {
            m_Angle = tempEndDegree;
            m_Gliding = false;
            CurState = WheelState::End;
            return;
        }
    }
    if (state == WheelState::Prepared && _time > _minTime &&
        std::abs(tempEndDegree - (WrappedAngle() + 360.0f)) > 270.0f) {
        CurState = WheelState::Down;
    }
}

void WheelSpinMotion::LandOnSlot(float slotRotation, float offset) {
    tempEndDegree = 180.0f - slotRotation - offset;
    float a = WrappedAngle() + 360.0f;
    // With an end of 150 and a wrapped angle of 30, a is 390, only 240 away, so it becomes 660 and
    // the glide covers 510 degrees.
    if (a - tempEndDegree < 270.0f) a += 270.0f;
    BeginGlide(a);
}

void WheelSpinMotion::StopAtBorder(float slotAngle, int k) {
    // With 45-degree slots, k = 2 and a borderOffset of 0.5, the end is 180 - 90 + 22.5 = 112.5.
    tempEndDegree = 180.0f - slotAngle * static_cast<float>(k) + m_Row.borderOffset * slotAngle;
    BeginGlide(WrappedAngle() + 360.0f);
}

float WheelSpinMotion::RandomOffset(float slotAngle, std::mt19937& random) {
    // For 45-degree slots the range is -21.5 to 21.5. The distribution excludes its upper bound,
    // so that is nudged up by one float step and the result clamped. The slot angle must be at
    // least 2, or the bounds cross.
    std::uniform_real_distribution<float> offset(1.0f - slotAngle / 2.0f,
                                                 std::nextafter(slotAngle / 2.0f - 1.0f, 1e9f));
    return std::min(offset(random), slotAngle / 2.0f - 1.0f);
}

void WheelSpinMotion::BeginGlide(float from) {
    _tmpAngle = TempAngle2 = from;
    m_GlideTime = 0;
    m_Gliding = true;
    CurState = WheelState::Prepared;
}

}  // namespace tindra
