/*
 * Checks the raffle countdown text on its own, then the cells of the raffle tab as their draws
 * come due. The cell tests fill RaffleData, open the tab, and jump the clock past a draw with one
 * long frame. A due draw makes the cell ask the server for the winner, restart with no tickets and
 * count to the following draw. Server data must be in place before the tab opens, and replies
 * queued before the jump, because an empty queue answers with an error.
 */
#include <gtest/gtest.h>
#include <string>

#include "client/raffle/RaffleCountdown.h"
#include "client/raffle/UIRaffleWinner.h"
#include "engine/ui/Image.h"
#include "tests/client/raffle/RaffleTabFixture.h"

namespace tindra {
namespace {

using testing::Envelope;
using Json = nlohmann::ordered_json;

// Types 1 and 2 lose whole days: 26 hours leave "2h 0m 0s". Types 3 and 4 keep them: 93784 = 86400
// + 2 * 3600 + 3 * 60 + 4 gives "1d 2h 3m 4s". A negative span reads as zero, and the unknown type
// 9 takes the form without days.
TEST(RaffleCountdown, HourlyAndDailyDropWholeDaysWeeklyAndMonthlyShowThemUnpadded) {
    struct Case {
        int32_t type;
        int64_t span;
        const char* text;
    };
    const Case cases[] = {{1, 26 * 3600, "2h 0m 0s"},   {2, 26 * 3600 + 61, "2h 1m 1s"},
                          {3, 93784, "1d 2h 3m 4s"},    {4, 20 * 86400 + 5, "20d 0h 0m 5s"},
                          {1, -7, "0h 0m 0s"},          {4, -7, "0d 0h 0m 0s"},
                          {9, 3 * 3600 + 4, "3h 0m 4s"}};
    for (const Case& c : cases)
        EXPECT_EQ(RaffleCountdownText(c.type, c.span), c.text) << c.type << " " << c.span;
}

// Builds only the data part of a winner reply; Envelope adds the code around it. The user name is
// "Bo" even when isSelf is 1, which lets a test tell the name sent from the "You" displayed.
Json WinnerAnswer(int isSelf, double cash = 0) {
    return {
        {"current_cash", cash},
        {"reward_info",
         {{"type", 1}, {"is_self", isSelf}, {"reward_cash", 1}, {"user_name", "Bo"}, {"user_avatar", "2"}}}};
}

class RaffleCellTest : public testing::RaffleTabTest {};

TEST_F(RaffleCellTest, CellsShowTheirRaffleAndCountDownToTheDraw) {
    RaffleData::Instance().InitServerData(FourRaffles(Now()));
    UIRaffle& tab = OpenRaffleTab();
    ASSERT_EQ(tab.contentObject.Get()->ChildCount(), 4u);
    UIRaffleCell& daily = Cell(tab, 2);
    EXPECT_EQ(TextOf(daily.raffleTitleText), "Daily");
    EXPECT_EQ(TextOf(daily.winValueText), "$10");
    EXPECT_EQ(TextOf(daily.yourRaffleCountText), "3");
    EXPECT_EQ(TextOf(daily.buttonText), "More Tickets");
    EXPECT_FALSE(daily.glow.Get()->ActiveSelf());
    // Only the start of the text is compared, since the seconds run on while the page opens.
    EXPECT_EQ(TextOf(daily.timeText).substr(0, 3), "2h ") << "26.5 hours, the day dropped";
    EXPECT_EQ(TextOf(Cell(tab, 3).timeText).substr(0, 7), "1d 2h 3");
    UIRaffleCell& hourly = Cell(tab, 1);
    EXPECT_EQ(TextOf(hourly.buttonText), "Enter Tickets");
    EXPECT_TRUE(hourly.freeImage.Get()->Owner().ActiveSelf());
}

TEST_F(RaffleCellTest, AtTheDrawTheCellRestartsAndThePlayerWithTicketsSeesTheWinner) {
    RaffleInfo info = FourRaffles(Now());
    info.ticker_list[0] = {1, 5, 1, static_cast<int32_t>(Now() + 10)};
    RaffleData::Instance().InitServerData(info);
    UIRaffle& tab = OpenRaffleTab();
    UIRaffleCell& hourly = Cell(tab, 1);
    ASSERT_EQ(TextOf(hourly.buttonText), "More Tickets");
    Queue({Envelope(0, WinnerAnswer(0))});
    // A single frame of 11 seconds carries the clock past the draw set 10 seconds ahead.
    host.Step(1, 11);
    EXPECT_EQ(TextOf(hourly.yourRaffleCountText), "0");
    EXPECT_EQ(TextOf(hourly.buttonText), "Enter Tickets");
    EXPECT_TRUE(hourly.glow.Get()->ActiveSelf());
    EXPECT_TRUE(hourly.freeImage.Get()->Owner().ActiveSelf());
    EXPECT_EQ(RaffleData::Instance().FindItem(1)->count, 0);
    // The next draw follows from the old draw time plus the interval, not from the moment the
    // frame ran. A draw_interval of 1 adds 3600 seconds.
    EXPECT_EQ(RaffleData::Instance().HourlyDrawTime(), FromUnixSeconds(info.ticker_list[0].draw_time + 3600));
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UIRaffleWinner>() != nullptr; }));
    EXPECT_EQ(TextOf(UIBase::FindUI<UIRaffleWinner>()->nameText), "Bo");
}

TEST_F(RaffleCellTest, APlayerWithoutTicketsSeesNoRevealThoughTheServerNamesAWinner) {
    RaffleInfo info = FourRaffles(Now());
    // Only the draw time changes here; the hourly raffle keeps its zero tickets from FourRaffles.
    info.ticker_list[0].draw_time = static_cast<int32_t>(Now() + 10);
    RaffleData::Instance().InitServerData(info);
    OpenRaffleTab();
    Queue({Envelope(0, WinnerAnswer(0))});
    host.Step(1, 11);
    ASSERT_TRUE(Until([&] { return Posts("/v1/ticket/winner") == 1; }));
    // The request has already been seen, so this extra half second gives a wrongly opened popup
    // time to appear.
    Idle(0.5);
    EXPECT_EQ(UIBase::FindUI<UIRaffleWinner>(), nullptr);
}

TEST_F(RaffleCellTest, AfterALongPauseEveryDueDrawIsAskedAboutOneAfterAnotherThenTheNextIsCounted) {
    RaffleInfo info = FourRaffles(Now());
    info.ticker_list[0] = {1, 2, 1, static_cast<int32_t>(Now() + 10)};
    RaffleData::Instance().InitServerData(info);
    UIRaffle& tab = OpenRaffleTab();
    UIRaffleCell& hourly = Cell(tab, 1);
    // The gate must close before the long frame, or the first answer could arrive before the
    // waiting requests are checked.
    Hold();
    Queue({Envelope(0, WinnerAnswer(1, 3)), Envelope(1096), Envelope(1096)});
    // The jump covers 10800 seconds. Draws fall due at 10, 3610 and 7210 seconds, which makes
    // three pending; the next is at 10810, hence the 10 seconds left on the cell.
    host.Step(1, 3 * 3600);
    EXPECT_EQ(hourly.PendingDraws(), 3u);
    EXPECT_EQ(TextOf(hourly.timeText), "0h 0m 10s");
    ASSERT_TRUE(Until([&] { return Posts("/v1/ticket/winner") == 1; }));
    Idle(0.3);
    EXPECT_EQ(Posts("/v1/ticket/winner"), 1) << "the next request waits for the answer";
    Release();
    ASSERT_TRUE(Until([&] { return hourly.PendingDraws() == 0; }));
    EXPECT_EQ(Posts("/v1/ticket/winner"), 3);
    // Only the first draw held tickets; its result is shown.
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UIRaffleWinner>() != nullptr; }));
    EXPECT_EQ(TextOf(UIBase::FindUI<UIRaffleWinner>()->nameText), "You");
}

TEST_F(RaffleCellTest, ARaffleWithoutADrawTimeShowsDashesAndNeverDraws) {
    RaffleInfo info = FourRaffles(Now());
    info.ticker_list[0].draw_time = 0;
    // The daily raffle keeps a valid draw time but has no interval, so either value being zero is
    // enough to give dashes.
    info.config[1].draw_interval = 0;
    RaffleData::Instance().InitServerData(info);
    UIRaffle& tab = OpenRaffleTab();
    host.Step(1, 25 * 3600);
    Idle(0.3);
    EXPECT_EQ(TextOf(Cell(tab, 1).timeText), "--");
    EXPECT_EQ(TextOf(Cell(tab, 2).timeText), "--");
    EXPECT_EQ(Posts("/v1/ticket/winner"), 0);
    // The weekly draw was 93784 seconds away; after 90000 seconds 3784 remain, which is 0d 1h 3m
    // 4s.
    EXPECT_EQ(TextOf(Cell(tab, 3).timeText).substr(0, 6), "0d 1h ") << "the others count on";
}

TEST_F(RaffleCellTest, CellsOnlyForIndicesBothListsHaveAndTheTabRebuildsOnARefill) {
    RaffleInfo info = FourRaffles(Now());
    // Four configs against two tickers leave two indices present in both lists, so two cells.
    info.ticker_list.resize(2);
    RaffleData::Instance().InitServerData(info);
    UIRaffle& tab = OpenRaffleTab();
    EXPECT_EQ(tab.contentObject.Get()->ChildCount(), 2u);
    RaffleData::Instance().InitServerData(FourRaffles(Now()));
    host.Step(3);
    EXPECT_EQ(tab.contentObject.Get()->ChildCount(), 4u);
    EXPECT_EQ(TextOf(Cell(tab, 4).raffleTitleText), "Monthly");
}

}  // namespace
}  // namespace tindra
