/*
 * Keeps three loops going on one picture: Update turns it each frame, while Fade and Scale each
 * start a tween whose completion calls the same method again. Both read the current alpha or scale
 * to choose the next target, so no direction flag is stored.
 */
#include "client/rewards/StarAnimation.h"

#include <algorithm>
#include <random>

#include "engine/core/Time.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace tindra {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

float StarAnimation::RandomBetween(float a, float b) {
    if (a == b) return a;
    // The distribution needs low <= high, and the default fade durations come as min 2, max 1;
    // they are drawn from 1 to 2.
    auto [low, high] = std::minmax(a, b);
    return std::uniform_real_distribution<float>(low, high)(Generator());
}

void StarAnimation::Awake() {
    m_Image = Owner().GetComponent<engine::Image>();
    m_RotateSpeed = RandomBetween(rotateSpeedMin, rotateSpeedMax);
    Fade();
    Scale();
}

void StarAnimation::Update() {
    engine::RectTransform& rect = Transform();
    rect.SetLocalRotationZ(rect.LocalRotationZ() +
                           m_RotateSpeed * static_cast<float>(engine::Time::DeltaTime()));
}

void StarAnimation::Fade() {
    engine::Image* image = m_Image.Get();
    if (image == nullptr) return;
    // An alpha of 0 goes to 1, every other value to 0: a star starting at 0.5 fades out first.
    float target = image->Color().a == 0 ? 1.0f : 0.0f;
    engine::Handle<StarAnimation> self(this);
    engine::Tweens::Fade(m_Image, target, RandomBetween(fadeDurationMin, fadeDurationMax))
        .SetTarget(self)
        .OnComplete([self] {
            if (auto* star = self.Get()) star->Fade();
        });
}

void StarAnimation::Scale() {
    // Shrinks only from exactly 1; from any other size it returns to 1.
    float target = Transform().LocalScale().x == 1 ? RandomBetween(scaleMin, scaleMax) : 1.0f;
    engine::Handle<StarAnimation> self(this);
    engine::Tweens::Scale(engine::Handle<engine::GameObject>(Owner()), target,
                          RandomBetween(scaleDurationMin, scaleDurationMax))
        .SetTarget(self)
        .OnComplete([self] {
            if (auto* star = self.Get()) star->Scale();
        });
}

}  // namespace tindra
