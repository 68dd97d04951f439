/*
 * Checks how effects are loaded from templates, how loading fails, and how a star animates over
 * time. Effect::Load runs to completion on the test host and yields a handle, which is empty when
 * the template or its component is missing. Tests step the host after a load or a destroy before
 * looking at what remains in the layer. The star test samples the animation frame by frame at 60
 * frames per second and judges the extremes it saw.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/rewards/CoinCollect.h"
#include "client/rewards/Effect.h"
#include "client/rewards/LuckyBonus.h"
#include "client/rewards/StarAnimation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace tindra {

/// An effect whose template does not exist.
class MissingEffect : public Effect {};
/// An effect whose template forgot its component.
class BareEffect : public Effect {};

namespace {

using engine::testing::RunToCompletion;
using engine::testing::TestHost;

class EffectTest : public ::testing::Test {
protected:
    // Both test effects are registered under their class names, so a load of MissingEffect fails
    // for want of its template and not for want of a registration.
    EffectTest() {
        auto& registry = engine::ComponentRegistry::Global();
        RegisterGameComponents(registry);
        registry.Register<MissingEffect>("MissingEffect");
        registry.Register<BareEffect>("BareEffect");
    }

    TestHost host;
    // Initialised from host, so it must stay declared after it.
    engine::GameObject& layer = host.CreateCanvas("Canvas_Effects").Owner();
};

TEST_F(EffectTest, AnEffectWhoseTemplateIsMissingReturnsNoneAndCreatesNothing) {
    engine::testing::LogCapture logs;
    engine::Handle<MissingEffect> effect =
        RunToCompletion(host.host, Effect::Load<MissingEffect>(layer, 100, 200));
    // Destroyed objects go away during a step, so the child count is read after one; otherwise a
    // half-made effect could still be listed.
    host.Step();
    EXPECT_EQ(effect.Get(), nullptr);
    EXPECT_EQ(layer.ChildCount(), 0u);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "Prefabs/Effects/MissingEffect"), 1);
}

TEST_F(EffectTest, AnEffectTemplateWithoutItsComponentReturnsNoneAndLeavesNothingBehind) {
    engine::testing::TempFolder root;
    std::filesystem::create_directories(root / "Prefabs/Effects");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(root / "Prefabs/Effects/BareEffect.json") << R"({ "name": "BareEffect" })";
    engine::Resources::SetRoot(root.Path());
    engine::testing::LogCapture logs;
    engine::Handle<BareEffect> effect = RunToCompletion(host.host, Effect::Load<BareEffect>(layer, 0, 0));
    host.Step();
    // The resource root is global, so it is reset before the checks and before the temporary
    // folder goes away.
    engine::Resources::SetRoot({});
    EXPECT_EQ(effect.Get(), nullptr);
    EXPECT_EQ(layer.ChildCount(), 0u);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "has no BareEffect"), 1);
}

TEST_F(EffectTest, AnEffectIsCreatedUnderItsParentAtTheWorldPositionWithNoRotation) {
    engine::Handle<CoinCollect> coin = RunToCompletion(host.host, Effect::Load<CoinCollect>(layer, 120, 900));
    ASSERT_NE(coin.Get(), nullptr);
    engine::GameObject& object = coin.Get()->Owner();
    EXPECT_EQ(object.Parent(), &layer);
    EXPECT_FLOAT_EQ(object.Transform().LocalRotationZ(), 0);
    engine::Vector2 centre = host.ScreenCenter(object);
    EXPECT_NEAR(centre.x, 120, 0.5);
    EXPECT_NEAR(centre.y, 900, 0.5);

    coin.Get()->Destroy();
    host.Step();
    EXPECT_EQ(coin.Get(), nullptr);
}

TEST_F(EffectTest, TheLuckyBonusTakesItsOwnPictureAsBackdropAndBindsItsBadge) {
    engine::Handle<LuckyBonus> bonus = RunToCompletion(host.host, Effect::Load<LuckyBonus>(layer, 360, 640));
    ASSERT_NE(bonus.Get(), nullptr);
    // The backdrop is the Image on the effect's own object, not one on a child.
    EXPECT_EQ(bonus.Get()->bg.Get(), bonus.Get()->Owner().GetComponent<engine::Image>());
    ASSERT_NE(bonus.Get()->bonus.Get(), nullptr);
    EXPECT_EQ(bonus.Get()->bonus.Get()->Name(), "bonus");
}

TEST_F(EffectTest, AStarWithTheDefaultsTurnsSteadilyBlinksInOneToTwoSecondsAndBreathesToHalfOrFourFifths) {
    engine::GameObject& star = layer.CreateChild("star");
    star.AddComponent<engine::Image>();
    StarAnimation& animation = star.AddComponent<StarAnimation>();
    EXPECT_EQ(animation.m_Image.Get(), star.GetComponent<engine::Image>());
    const float speed = animation.m_RotateSpeed;
    EXPECT_GE(speed, -90);
    EXPECT_LE(speed, 90);

    // The minimums start at 1, the unfaded and unscaled value, and can only fall as frames are
    // sampled.
    float minAlpha = 1, minScale = 1, alphaAtOneSecond = 0, scaleAtOneSecond = 0, rotationAtFrame10 = 0;
    // 126 frames outlast the longest blink of two seconds, so at least one full fade to zero falls
    // inside the sampled time.
    const int frames = 126;  // 2.1 s
    for (int frame = 1; frame <= frames; ++frame) {
        host.Step();
        minAlpha = std::min(minAlpha, animation.m_Image.Get()->Color().a);
        minScale = std::min(minScale, star.Transform().LocalScale().x);
        if (frame == 10) rotationAtFrame10 = star.Transform().LocalRotationZ();
        if (frame == 57) {  // 0.95 s: no fade or breath has ended yet
            alphaAtOneSecond = animation.m_Image.Get()->Color().a;
            scaleAtOneSecond = star.Transform().LocalScale().x;
        }
    }
    // Rotation is compared over the 116 frames after frame 10, about 1.93 s. A speed of 90 must
    // therefore give 174 degrees, within 0.05.
    EXPECT_NEAR(star.Transform().LocalRotationZ() - rotationAtFrame10, speed * (frames - 10) / 60.0f, 0.05f);
    EXPECT_GT(alphaAtOneSecond, 0.0f);
    EXPECT_NEAR(minAlpha, 0.0f, 1e-4f);
    // The star must still have been shrinking after frame 57, so its smallest scale lies below the
    // one sampled there.
    EXPECT_GT(scaleAtOneSecond, minScale);
    EXPECT_GE(minScale, 0.5f - 1e-4f);
    EXPECT_LE(minScale, 0.8f + 1e-4f);
}

TEST(StarAnimationRandom, RandomBetweenTakesTheBoundsInEitherOrder) {
    // The bounds are passed high first. The draws are random, so 200 of them are checked against
    // the range rather than against fixed values.
    for (int i = 0; i < 200; ++i) {
        float value = StarAnimation::RandomBetween(2, 1);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 2);
    }
    EXPECT_EQ(StarAnimation::RandomBetween(3, 3), 3);
}

}  // namespace
}  // namespace tindra
