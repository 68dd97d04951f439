/*
 * Tests the wheel's motion as plain arithmetic, without a scene: a test starts the motion, feeds
 * it time steps and reads the angle and the state. The wheel turns towards smaller angles, so
 * angles soon become negative and are brought back into one turn before they are compared.
 * SpinOnto plays a whole spin with a late answer, and SlotUnderPointer works out independently
 * which slot came to rest at 180 degrees.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <random>

#include "client/spin/WheelSpinMotion.h"

namespace tindra {
namespace {

constexpr float kSlot = 45.0f;
constexpr float kFrame = 1.0f / 60.0f;

// Centre of slot i on the unturned wheel: 157.5 degrees for slot 0, then 45 less for each next
// slot, down to -157.5 for slot 7.
float SlotRotation(int i) {
    return 180.0f - (kSlot / 2 + kSlot * static_cast<float>(i));
}

// The slot whose span holds the pointer (rotation 180) with the wheel at `angle`, and how far inside it.
int SlotUnderPointer(float angle, float* margin) {
    for (int i = 0; i < 8; ++i) {
        // fmod keeps the sign of its first argument, so ten full turns are added to make the sum
        // positive. At angle -22.5, slot 7 gives -180, then 3420, then 180: it is centred under
        // the pointer.
        float centre = std::fmod(angle + SlotRotation(i) + 3600.0f, 360.0f);
        float off = std::abs(centre - 180.0f);
        // Strictly less, so a pointer exactly on a border belongs to no slot; the result is then
        // -1 and the margin is left as it was.
        if (off < kSlot / 2) {
            *margin = kSlot / 2 - off;
            return i;
        }
    }
    return -1;
}

// Runs a spin whose answer arrives after `answerAfter` seconds; returns the glide's length.
float SpinOnto(WheelSpinMotion& wheel, int slot, float offset, float answerAfter, float* downAt = nullptr) {
    wheel.Start();
    float t = 0;
    for (; t < answerAfter; t += kFrame) wheel.Step(kFrame);
    wheel.LandOnSlot(SlotRotation(slot), offset);
    // Read before the next step, while both values are as LandOnSlot left them. The start is the
    // larger one because the angle falls.
    float glide = wheel._tmpAngle - wheel.tempEndDegree;
    for (int frames = 0; wheel.CurState.Value() != WheelState::End && frames < 2000; ++frames) {
        wheel.Step(kFrame);
        t += kFrame;
        // A negative value means not seen yet, so the caller passes -1 and only the first frame in
        // Down is kept.
        if (downAt && *downAt < 0 && wheel.CurState.Value() == WheelState::Down) *downAt = t;
    }
    return glide;
}

TEST(WheelSpinMotionTest, EveryLandingRestsInsideTheAnsweredSlotAfterAGlideOf270To719Degrees) {
    // A fixed seed, so a failing run can be repeated.
    std::mt19937 random(7);
    for (int slot = 0; slot < 8; ++slot) {
        for (int run = 0; run < 40; ++run) {
            SCOPED_TRACE(::testing::Message() << "slot " << slot << " run " << run);
            WheelSpinMotion wheel;
            wheel.SetAngle(wheel.InitialAngle(kSlot) + static_cast<float>(run) * 37.0f);
            // The first two runs take the outermost offsets, -21.5 and 21.5, which leave exactly
            // one degree to the border; the others are drawn at random.
            float offset = run == 0   ? 1 - kSlot / 2
                           : run == 1 ? kSlot / 2 - 1
                                      : WheelSpinMotion::RandomOffset(kSlot, random);
            EXPECT_GE(offset, 1 - kSlot / 2);
            EXPECT_LE(offset, kSlot / 2 - 1);
            float glide = SpinOnto(wheel, slot, offset, 0.3f);
            ASSERT_EQ(wheel.CurState.Value(), WheelState::End);
            EXPECT_GE(glide, 270.0f);
            EXPECT_LE(glide, 720.0f);
            float margin = 0;
            EXPECT_EQ(SlotUnderPointer(wheel.Angle(), &margin), slot);
            EXPECT_GE(margin, 1.0f - 1e-3f);
        }
    }
}

TEST(WheelSpinMotionTest, TheSlotAlreadyUnderThePointerStillGlidesAtLeast270Degrees) {
    WheelSpinMotion wheel;
    wheel.SetAngle(wheel.InitialAngle(kSlot));
    // The state is set directly instead of calling Start and stepping, so the wheel still has slot
    // 0 at the pointer. Without added turns the glide would be 0.
    wheel.CurState = WheelState::Start;
    wheel.LandOnSlot(SlotRotation(0), 0);
    EXPECT_GE(wheel._tmpAngle - wheel.tempEndDegree, 270.0f);
}

TEST(WheelSpinMotionTest, AnAnswerBeforeOneSecondKeepsFullSpeedUntilOneSecondThenGlides) {
    WheelSpinMotion wheel;
    float downAt = -1;
    SpinOnto(wheel, 3, 0, 0.2f, &downAt);
    EXPECT_GT(downAt, 1.0f);
    EXPECT_LT(downAt, 1.0f + 0.5f);
}

TEST(WheelSpinMotionTest, TheSpeedRampsLinearlyToFullOverHalfASecond) {
    WheelSpinMotion wheel;
    wheel.Start();
    wheel.Step(0.25f);
    // A step moves by the speed reached at its end: after 0.25 of the 0.5 seconds that is 1500
    // degrees a second, so the angle is -375. The next step is wholly at full speed and adds
    // -1500.
    EXPECT_NEAR(wheel.Angle(), -0.25f * 0.5f * 3000.0f, 0.01f);
    wheel.Step(0.5f);
    EXPECT_NEAR(wheel.Angle(), -375.0f - 0.5f * 3000.0f, 0.01f);
}

TEST(WheelSpinMotionTest, ARandomStopRestsExactlyOnASlotBorder) {
    for (int k = 0; k < 8; ++k) {
        WheelSpinMotion wheel;
        wheel.Start();
        for (int i = 0; i < 20; ++i) wheel.Step(kFrame);
        wheel.StopAtBorder(kSlot, k);
        for (int frames = 0; wheel.CurState.Value() != WheelState::End && frames < 2000; ++frames)
            wheel.Step(kFrame);
        ASSERT_EQ(wheel.CurState.Value(), WheelState::End);
        // 3600 is a multiple of 45, so adding it makes the angle positive without changing the
        // remainder.
        float border = std::fmod(wheel.Angle() + 3600.0f, kSlot);
        EXPECT_NEAR(border, 0.0f, 1e-3f) << k;
        float margin = 0;
        int slot = SlotUnderPointer(wheel.Angle(), &margin);
        // Rounding can put the pointer a hair inside a neighbouring slot, so a tiny margin counts
        // as a border too.
        EXPECT_TRUE(slot == -1 || margin < 1e-2f) << "a border, not inside slot " << slot;
    }
}

TEST(WheelSpinMotionTest, TheRaffleRowStopsHalfASlotFurtherAndStartsTurnedBack) {
    WheelSpinMotion wheel(kRaffleWheelRow);
    EXPECT_FLOAT_EQ(wheel.InitialAngle(30), -15);
    wheel.StopAtBorder(30, 2);
    // Border 2 lies 60 degrees back from 180, and this row adds half a slot of 15, which gives
    // 135.
    EXPECT_FLOAT_EQ(wheel.tempEndDegree, 180 - 60 + 15);
}

}  // namespace
}  // namespace tindra
