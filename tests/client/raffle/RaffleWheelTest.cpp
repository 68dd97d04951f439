/*
 * Drives the raffle wheel popup through a test host and checks slot layout, landing, buying an
 * entry, failed purchases and an empty wheel. The constructor fills the RaffleData singleton
 * first, because OpenWheel shows the popup for the first raffle stored there. Tests queue server
 * envelopes before tapping Spin, then wait on posts, the wheel's motion state or a popup. A
 * purchase test must queue its reply beforehand: with an empty queue the server answers 500.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "client/raffle/UIRaffleEarnPopup.h"
#include "client/raffle/UIRaffleWheelPopup.h"
#include "client/ui/UITipsPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/client/raffle/RaffleTabFixture.h"

namespace tindra {
namespace {

using testing::Envelope;

class RaffleWheelTest : public testing::RaffleTabTest {
protected:
    RaffleWheelTest() { RaffleData::Instance().InitServerData(FourRaffles(Now())); }

    UIRaffleWheelPopup& OpenWheel() {
        OpenMain();
        m_Popup = engine::testing::RunToCompletion(
            host.host, UIRaffleWheelPopup::Show(RaffleData::Instance().raffleConfigs[0]));
        // Lets the popup settle before a test reads its layout or taps its buttons.
        host.Step(40);
        return *m_Popup.Get();
    }
    void Spin() {
        host.Click(m_Popup.Get()->spinButton.Get()->Owner());
        host.Step();
    }
    // Returns null both when no such view exists and when the one found is already closed, so
    // callers can treat the two alike.
    template <typename T>
    T* Open() const {
        T* view = UIBase::FindUI<T>();
        return view != nullptr && !view->IsClosed() ? view : nullptr;
    }
    bool Resting(UIRaffleWheel& wheel) const { return wheel.motion.CurState.Value() == WheelState::None; }

    // A handle rather than a pointer, because the popup may be destroyed during a test; callers
    // check Get() for null before asking IsClosed().
    engine::Handle<UIRaffleWheelPopup> m_Popup;
};

TEST_F(RaffleWheelTest, SlotsStandAtTheirAnglesAndALandingMarksTheSlotShowingTheNumber) {
    UIRaffleWheel& wheel = *OpenWheel().raffleWheel.Get();
    ASSERT_EQ(wheel.SlotCount(), 9);
    // Nine slots share 360 degrees, 40 each. Slot index 0 is centred at 180 - 20 = 160 and index 8
    // at 180 - 340 = -160.
    const float a = 40;
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(wheel.wheelItems[i].Get()->RotateAngle(), 180 - (a / 2 + a * i));
        EXPECT_EQ(wheel.wheelItems[i].Get()->Number(), i + 1);
    }
    EXPECT_FLOAT_EQ(wheel.motion.Angle(), -a / 2);
    const auto& nine = wheel.wheelItems[8].Get()->itemSprite9;
    EXPECT_EQ(wheel.wheelItems[8].Get()->wheelItemIcon.Get()->GetSprite(), nine);
    EXPECT_EQ(wheel.wheelItems[2].Get()->wheelItemIcon.Get()->GetSprite(),
              wheel.wheelItems[2].Get()->itemSprite1357);
    EXPECT_EQ(wheel.wheelItems[3].Get()->wheelItemIcon.Get()->GetSprite(),
              wheel.wheelItems[3].Get()->itemSprite2468);

    wheel.StartWheelSpin();
    bool landed = false;
    // The lambda takes pointers as parameters instead of capturing them: parameters are copied
    // into the coroutine frame, while captures would stay in the lambda object.
    auto land = [](UIRaffleWheel* target, bool* done) -> engine::Task<void> {
        co_await target->Land(3);
        *done = true;
    };
    engine::Spawn(wheel.Scope(), land(&wheel, &landed));
    ASSERT_TRUE(host.RunUntil([&] { return landed; }, 2000));
    UIRaffleWheelItem& three = *wheel.wheelItems[2].Get();
    EXPECT_EQ(wheel.currentSelectWheelItemNumber, 3);
    EXPECT_EQ(three.wheelItemIcon.Get()->GetSprite(), three.itemSelectSprite);
    // The pointer (at the top) is inside slot 3.
    const float up =
        std::fmod(std::fmod(wheel.motion.Angle() + three.RotateAngle(), 360.0f) + 360.0f, 360.0f);
    EXPECT_NEAR(up, 180, a / 2);
    EXPECT_TRUE(Resting(wheel));
}

TEST_F(RaffleWheelTest, AFreeEntryOfThreeShowsThreeAndASpinWhileTurningIsIgnored) {
    OpenWheel();
    Queue({Envelope(
        0, {{"type", 1}, {"buy_type", 0}, {"buy_count", 3}, {"current_coins", 0}, {"ticket_count", 3}})});
    Hold();
    Spin();
    host.Step(1, 0.6);
    // This second tap falls between Hold and Release, while the first purchase is still open.
    // Exactly one post must be counted once the result popup is up.
    Spin();
    ASSERT_TRUE(Until([&] { return Posts("/v1/ticket/buy") >= 1; }));
    Release();
    ASSERT_TRUE(Until([&] { return Open<UIRaffleEarnPopup>() != nullptr; }));
    UIRaffleEarnPopup& result = *Open<UIRaffleEarnPopup>();
    EXPECT_EQ(result.Type(), E_UIRaffleEarnPopupType::More);
    EXPECT_EQ(result.RaffleCount(), 3);
    EXPECT_EQ(Posts("/v1/ticket/buy"), 1) << "the second tap came while the wheel turned";
    EXPECT_EQ(Received().back().Field("buy_type"), "0");
    EXPECT_EQ(RaffleData::Instance().HourlyRaffleFree.Value(), 1);
    EXPECT_EQ(RaffleData::Instance().HourlyRaffleCount.Value(), 3);
    EXPECT_TRUE(m_Popup.Get() == nullptr || m_Popup.Get()->IsClosed());
}

TEST_F(RaffleWheelTest, ARefusalOrALostConnectionStopsTheWheelAndKeepsThePopupOpen) {
    UIRaffleWheelPopup& popup = OpenWheel();
    UIRaffleWheel& wheel = *popup.raffleWheel.Get();
    // A reply with code 1090 stops the wheel without a result or a tips popup, and neither the
    // selected number nor the free-entry count moves from 0.
    Queue({Envelope(1090)});
    Spin();
    ASSERT_TRUE(Until([&] { return Posts("/v1/ticket/buy") == 1 && Resting(wheel); }));
    host.Step(30);
    EXPECT_EQ(Open<UIRaffleEarnPopup>(), nullptr) << "nothing was won";
    EXPECT_EQ(Open<UITipsPopup>(), nullptr);
    EXPECT_FALSE(popup.IsClosed());
    EXPECT_EQ(wheel.currentSelectWheelItemNumber, 0);
    EXPECT_EQ(RaffleData::Instance().HourlyRaffleFree.Value(), 0);

    host.Step(1, 0.6);
    Spin();  // the queue is empty: the server answers 500
    ASSERT_TRUE(Until(
        [&] { return Posts("/v1/ticket/buy") == 2 && Resting(wheel) && Open<UITipsPopup>() != nullptr; }));
    EXPECT_EQ(Open<UIRaffleEarnPopup>(), nullptr);
    EXPECT_FALSE(popup.IsClosed());
    // The tips popup is closed first, so that the next click reaches the wheel popup's close
    // button.
    Open<UITipsPopup>()->Close();
    host.Step(3);
    host.Click(popup.closeButton.Get()->Owner());
    host.Step(3);
    EXPECT_TRUE(m_Popup.Get() == nullptr || m_Popup.Get()->IsClosed()) << "the close button closes it";
}

TEST_F(RaffleWheelTest, AnEmptyWheelHasNoSlotsAndCannotSpin) {
    // The table must be emptied before the popup opens, since the slots are expected to be built
    // from it. The tap is still sent to the disabled button, and the short idle gives a wrongly
    // sent post time to arrive.
    RaffleData::Instance().raffleWheelConfigs.clear();
    UIRaffleWheelPopup& popup = OpenWheel();
    EXPECT_EQ(popup.raffleWheel.Get()->SlotCount(), 0);
    EXPECT_FALSE(popup.spinButton.Get()->Interactable());
    Spin();
    RaffleTabTest::Idle(0.2);
    EXPECT_EQ(Posts("/v1/ticket/buy"), 0);
}

}  // namespace
}  // namespace tindra
