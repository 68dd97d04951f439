/*
 * Loads the wheel prefab under a canvas and drives it frame by frame through TestHost, checking
 * what the player sees: slot texts, the highlight and the lamp ring. The fixture fills the wheel
 * once, and a test then starts a spin, spawns the landing task in the scope and steps the host
 * until MarkLanded sets its flag. Nothing moves between steps, so times are measured in frames, 60
 * to a second.
 */
#include <gtest/gtest.h>
#include <vector>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/spin/UISpinWheel.h"
#include "client/spin/UISpinWheelLight.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/async/TaskScope.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestHost.h"

namespace tindra {
namespace {

// Turns the end of a task into a flag that a plain loop can poll. The task is taken by value so
// that it lives in this coroutine's frame while it is awaited, and the flag stays false if the
// task throws.
engine::Task<void> MarkLanded(engine::Task<void> task, bool* done) {
    co_await std::move(task);
    *done = true;
}

class SpinWheelViewTest : public ::testing::Test {
protected:
    SpinWheelViewTest() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        engine::Canvas& canvas = host.CreateCanvas("Canvas_Test");
        engine::GameObject* created =
            engine::Resources::Instantiate("Prefabs/UI/UISpinWheel",
                                           engine::Handle<engine::GameObject>(&canvas.Owner()))
                .Get();
        wheel = created->GetComponent<UISpinWheel>();
        host.Step();
        // Nine infos for eight slots: the last one must be dropped. Type 0 shows the bare number
        // and type 1 puts a dollar sign before it, so index 4 reads "$0.5".
        std::vector<WheelGridInfo> nine = {{100, 0, ""}, {0.1f, 1, ""}, {1, 2, ""},
                                           {500, 0, ""}, {0.5f, 1, ""}, {2, 2, ""},
                                           {50, 0, ""},  {1, 1, ""},    {7, 0, "extra"}};
        wheel->setWheelListInfo(UISpinWheelInfo::ConvertFromGridList(nine));
    }

    // Frames from the landing call until the wheel is idle again.
    int FramesToIdle(int slot) {
        // The count returned starts at the first frame that shows End, not at the landing call, so
        // the length of the glide does not matter. It is 0 if End and the finished task show up in
        // the same frame, and -1 if the task has not finished after 1000 frames.
        wheel->StartWheelSpin();
        host.Step(70);  // past the least time at full speed
        bool done = false;
        engine::Spawn(scope, MarkLanded(wheel->SelectWheelAngel(slot), &done));
        int frames = 0;
        int endFrame = -1;
        while (!done && frames < 1000) {
            host.Step();
            ++frames;
            if (endFrame < 0 && wheel->CurState().Value() == WheelState::End) endFrame = frames;
        }
        return done ? frames - endFrame : -1;
    }

    engine::testing::TestHost host;
    UISpinWheel* wheel = nullptr;
    // Declared after the host and so destroyed before it, while the host that steps its tasks
    // still exists.
    engine::TaskScope scope;
};

TEST_F(SpinWheelViewTest, EightSlotsShowTheFirstEightInfosAndSlotZeroRestsUnderThePointer) {
    ASSERT_EQ(wheel->SlotCount(), 8);
    EXPECT_EQ(wheel->wheelAngelList()[0].Get()->wheelAngelTitle.Get()->GetText(), "100");
    EXPECT_EQ(wheel->wheelAngelList()[7].Get()->wheelAngelTitle.Get()->GetText(), "$1");
    // The pointer is at 180 degrees, so a slot is centred under it when the wheel's angle and the
    // slot's own rotation add up to 180.
    EXPECT_FLOAT_EQ(wheel->motion.Angle() + wheel->wheelAngelList()[0].Get()->rotateAngelDegree(), 180.0f);
}

TEST_F(SpinWheelViewTest, TheHighlightHoldsTheWheelHalfASecondAndNoneGivesItBackAtOnce) {
    UISpinWheelAngel& slot = *wheel->wheelAngelList()[4].Get();
    auto plain = slot.wheelAngelImageView().Get()->GetSprite();
    int highlighted = FramesToIdle(4);
    // Half a second is 30 frames; the bounds leave room for the frame in which End is first seen
    // and for the steps that resume the task.
    EXPECT_GE(highlighted, 29);  // 500 ms at 60 frames a second
    EXPECT_LE(highlighted, 33);
    EXPECT_EQ(slot.wheelAngelImageView().Get()->GetSprite(), plain) << "the slot's own picture comes back";
    EXPECT_EQ(wheel->currentSelectAngelInfo->title, "$0.5");

    // Changed between two spins of the same wheel, so only the selection type can account for the
    // shorter wait.
    wheel->wheelConfigInfo.Get()->selectType = UIWheelConfigSelectType::None;
    EXPECT_LE(FramesToIdle(2), 1);
}

TEST_F(SpinWheelViewTest, ARandomStopHighlightsNothing) {
    wheel->StartWheelSpin();
    host.Step(20);
    bool done = false;
    engine::Spawn(scope, MarkLanded(wheel->NetworkEndWheel(), &done));
    ASSERT_TRUE(host.RunUntil([&] { return done; }, 1000));
    auto highlight = wheel->wheelConfigInfo.Get()->highlightImage;
    // Checked after the task has finished, against the highlight picture in the wheel's own
    // config.
    for (const auto& slot : wheel->wheelAngelList())
        EXPECT_NE(slot.Get()->wheelAngelImageView().Get()->GetSprite(), highlight);
    EXPECT_EQ(wheel->CurState().Value(), WheelState::None);
}

TEST_F(SpinWheelViewTest, TheLampRingHasTwentyLampsInAlternatePhasesThatSwapEachSecond) {
    engine::GameObject& parent = wheel->Owner().CreateChild("ring");
    engine::GameObject& first = parent.CreateChild("lamp");
    first.Transform().SetAnchoredPosition({0, 300});
    auto& image = first.AddComponent<engine::Image>();
    auto& lamp = first.AddComponent<UISpinWheelLight>();
    lamp.currentImage = engine::Handle<engine::Image>(&image);
    lamp.lightImages = {engine::Resources::LoadSprite("Textures/_Atlas/Wheel/wheel_light_off"),
                        engine::Resources::LoadSprite("Textures/_Atlas/Wheel/wheel_light_on")};
    // Fills the parent from this one lamp, so its position and pictures are set first.
    UISpinWheelLight::BuildRing(lamp);
    ASSERT_EQ(parent.ChildCount(), 20u);
    auto phases = [&] {
        std::vector<int> shown;
        for (std::size_t i = 0; i < 20; ++i)
            shown.push_back(parent.Child(i).GetComponent<UISpinWheelLight>()->imageIndex);
        return shown;
    };
    std::vector<int> before = phases();
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(before[i], static_cast<int>(i % 2));
    // Twenty lamps share 360 degrees, 18 each, so lamp 5 is turned by 90.
    EXPECT_FLOAT_EQ(parent.Child(5).Transform().LocalRotationZ(), 90.0f);
    // One frame more than a second: each lamp has swapped once and is not yet due to swap again.
    host.Step(61);
    std::vector<int> after = phases();
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(after[i], 1 - before[i]) << i;
}

}  // namespace
}  // namespace tindra
