/*
 * Animates the balls of a drum from a single running clock: while playing, each frame adds its
 * time and computes the ball positions afresh from the total, with no state kept per ball.
 * Stopping leaves the clock as it is, so playing again continues from the same pose.
 */
#include "client/lotto/LottoDrawMachine.h"

#include <cmath>
#include <numbers>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace tindra {

void LottoDrawMachine::Play() {
    m_Playing = true;
}

void LottoDrawMachine::Stop() {
    m_Playing = false;
}

void LottoDrawMachine::Update() {
    if (!m_Playing) return;
    const double before = m_Elapsed;
    m_Elapsed += engine::Time::DeltaTime();
    PlaceBalls();
    // Comparing whole cycles catches the frame that crosses a boundary: at 1.2 seconds, going from
    // 1.19 to 1.21 moves the count from 0 to 1. A frame spanning several cycles raises one event.
    if (std::floor(m_Elapsed / cycleSeconds) > std::floor(before / cycleSeconds)) OnCycleEnd.Raise();
}

void LottoDrawMachine::PlaceBalls() {
    engine::GameObject* drum = Owner().FindChild("Drum");
    if (drum == nullptr) return;
    const double turn = m_Elapsed / cycleSeconds * 2.0 * std::numbers::pi;
    const std::size_t count = drum->ChildCount();
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject& ball = drum->Child(i);
        if (ball.Name().rfind("Ball_", 0) != 0) continue;
        // Each ball rides its own ring at its own pace, so the drum reads as a tumble, not a wheel.
        const double phase = static_cast<double>(i) * 2.39996;
        // Rings lie between 0.35 and 0.95 of the radius; at 110, child 1 gets about 79.
        const double ring = drumRadius * (0.35 + 0.6 * std::fmod(static_cast<double>(i) * 0.618, 1.0));
        const double angle = turn * (1.0 + 0.35 * static_cast<double>(i % 3)) + phase;
        const double bounce = std::sin(turn * 2.0 + phase) * 0.12 * ring;
        ball.Transform().SetAnchoredPosition({static_cast<float>(std::cos(angle) * ring),
                                              static_cast<float>(std::sin(angle) * (ring + bounce))});
        ball.Transform().SetLocalRotationZ(static_cast<float>(angle * 57.2958));
    }
}

void LottoDrawMachine::Register(engine::ComponentRegistry& registry) {
    registry.Register<LottoDrawMachine>("LottoDrawMachine")
        .Field("cycleSeconds", &LottoDrawMachine::cycleSeconds)
        .Field("drumRadius", &LottoDrawMachine::drumRadius);
}

}  // namespace tindra
