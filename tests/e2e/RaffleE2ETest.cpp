/*
 * Enters the hourly raffle, lets the server's clock pass the draw, and checks that the win is
 * revealed and its $1 reaches the top bar. The first test drives a client inside the test process
 * and reads its views and player data directly; the second runs the client program twice on one
 * data folder, steered by scripts. In both, the server's clock is set shortly before a draw before
 * a client starts, and is moved past the draw only after the free entry is in.
 */
#include <gtest/gtest.h>
#include <string>

#include "client/raffle/RaffleData.h"
#include "client/raffle/UIRaffle.h"
#include "client/raffle/UIRaffleCell.h"
#include "client/raffle/UIRaffleEarnPopup.h"
#include "client/raffle/UIRaffleWheelPopup.h"
#include "client/raffle/UIRaffleWinner.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIBase.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/e2e/support/ClientProgram.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/TestClock.h"
#include "tests/support/TempFolder.h"

namespace tindra::e2e {
namespace {

using engine::testing::WriteFile;

// A view that can still be found but is already closed counts as absent, so the same helper serves
// waits for a popup to open and for it to go away.
template <typename T>
T* OpenView() {
    T* view = UIBase::FindUI<T>();
    return view != nullptr && !view->IsClosed() ? view : nullptr;
}

// Takes the first child of the tab's content whose config type is 1, stepping over children that
// carry no raffle cell. Returns null while the tab or its content is missing, so the caller
// asserts on the result before using it.
UIRaffleCell* HourlyCell() {
    auto* tab = UIBase::FindUI<UIRaffle>();
    engine::GameObject* content = tab != nullptr ? tab->contentObject.Get() : nullptr;
    if (content == nullptr) return nullptr;
    for (std::size_t i = 0; i < content->ChildCount(); ++i)
        if (auto* cell = content->Child(i).GetComponent<UIRaffleCell>(); cell && cell->Config().type == 1)
            return cell;
    return nullptr;
}

TEST(RaffleE2E, AFreeEntryHeldAtTheHourlyDrawIsRevealedAsWonAndTheTopBarShowsThePrize) {
    ServerProcess server;
    MoveServerClockToSafeHour(server);
    AdvanceServerClock(server, 3600 - 30);  // half a minute before the hourly draw
    GameClient client(OptionsFor(server));
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame, 60));
    client.Pump(30);
    LocalStorage::SetRateDontShow(true);

    client.Click("Canvas_Default/UIMainPage/bottomBar/toggles/toggleRaffle");
    client.Pump(60);
    UIRaffleCell* hourly = HourlyCell();
    ASSERT_NE(hourly, nullptr);
    EXPECT_EQ(hourly->buttonText.Get()->GetText(), "Enter Tickets");
    client.Host().Click(hourly->button.Get()->Owner());
    ASSERT_TRUE(client.PumpUntil([] { return OpenView<UIRaffleWheelPopup>() != nullptr; }));
    // The button is clicked after the popup's opening frames have run, not as soon as the popup is
    // found.
    client.Pump(kPopupOpeningFrames);
    client.Host().Click(OpenView<UIRaffleWheelPopup>()->spinButton.Get()->Owner());

    // The entry's tickets reach the first raffle task level; its notice may open before the result.
    ASSERT_TRUE(client.PumpUntil(
        [] {
            return OpenView<UIRaffleEarnPopup>() != nullptr ||
                   GameClient::FindActive("Canvas_Popup/UITaskFinishPopup") != nullptr;
        },
        60));
    client.PlayTaskLevelIfShown();
    ASSERT_TRUE(client.PumpUntil([] { return OpenView<UIRaffleEarnPopup>() != nullptr; }, 60));
    // The reference is good only while the popup lives, so the count is copied into a local before
    // the click that closes it.
    UIRaffleEarnPopup& result = *OpenView<UIRaffleEarnPopup>();
    const int32_t won = result.RaffleCount();
    EXPECT_GE(won, 1);
    EXPECT_LE(won, 9);
    EXPECT_EQ(hourly->yourRaffleCountText.Get()->GetText(), std::to_string(won))
        << "the cell shows the new count";
    EXPECT_EQ(hourly->buttonText.Get()->GetText(), "More Tickets");
    client.Pump(kPopupOpeningFrames);
    client.Host().Click(result.coolButton.Get()->Owner());
    ASSERT_TRUE(client.PumpUntil([] { return OpenView<UIRaffleEarnPopup>() == nullptr; }));
    // The entry itself pays no cash. With the balance at 0 here, the 1 expected at the end can
    // only come from the draw.
    EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), 0);

    // The server passes the draw first, then the client's countdown reaches it.
    AdvanceServerClock(server, 60);
    ASSERT_TRUE(client.PumpUntil([] { return OpenView<UIRaffleWinner>() != nullptr; }, 60, 0.25));
    client.Pump(kPopupOpeningFrames);
    UIRaffleWinner& winner = *OpenView<UIRaffleWinner>();
    EXPECT_EQ(winner.nameText.Get()->GetText(), "You") << "the only player in the draw";
    EXPECT_EQ(winner.winValueText.Get()->GetText(), "$1");
    // This is the same cell object as before the draw: its count drops from the won number back to
    // 0 and the button offers a first entry again.
    EXPECT_EQ(hourly->yourRaffleCountText.Get()->GetText(), "0");
    EXPECT_EQ(hourly->buttonText.Get()->GetText(), "Enter Tickets");
    client.Host().Click(winner.gotitButton.Get()->Owner());
    // Waiting for 0.999 instead of exactly 1 keeps float rounding from stalling the wait. The 120
    // frames that follow let the top bar settle before its text is compared.
    ASSERT_TRUE(client.PumpUntil([] { return PlayerData::Instance().ViewCash().Value() >= 0.999f; }));
    client.Pump(120);
    EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), 1);
    EXPECT_EQ(GameClient::TextOf("Canvas_Default/UIMainPage", "textCash"), "1.00");
}

// The real program twice on one data folder: a free entry, quit, the server passes the draw, start again.
TEST(RaffleE2E, AResultThatCameWithTheLoginIsRevealedAndThePrizeIsNotCountedTwice) {
    // Seeded so the free wheel pays one ticket: five or more would reach the first raffle task level,
    // whose notice opens before the earn popup the script waits for.
    ServerProcess server("e2e-salt-0123456789abcdef01234567", {"--seed", "7"});
    MoveServerClockToSafeHour(server);
    // Leaves 90 seconds for the first run to start, enter and quit before the draw; a slower run
    // would meet the draw while still playing.
    AdvanceServerClock(server, 3600 - 90);
    engine::testing::TempFolder device;
    WriteFile(device / "tindra.json",
              R"({"sdk-start-seconds": 0.05, "ad-load-seconds": 0.1, "ad-play-seconds": 0.5})");
    // Rewrites the script file and runs the program to its end on the same folder and server, so a
    // later run finds what the earlier one stored. The exit status and the "script finished" line
    // are both checked, because a program that quits early with status 0 has not proved the
    // script's expectations.
    auto run = [&](const std::string& script) {
        const auto file = device / "script.txt";
        WriteFile(file, script);
        RunResult result = RunClient(
            device, {"--data-dir", device.Path().string(), "--server-url", server.BaseUrl(), "--time-url",
                     server.TimeUrl(), "--salt", server.Salt(), "--script", file.string()});
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_NE(result.output.find("script finished"), std::string::npos) << result.output;
    };
    // The cash is read as 0.00 just before quitting, which shows that the entry is held but
    // nothing has been paid yet.
    run("wait-for UIMainPage 90\nwait 1\n"
        "click UIMainPage/toggleRaffle\nwait 1\n"
        "expect-text UIRaffle/buttonText Enter Tickets\n"
        "click UIRaffle/button\n"
        "wait-for UIRaffleWheelPopup/spinButton 10\nwait 0.8\n"
        "click UIRaffleWheelPopup/spinButton\n"
        "wait-for UIRaffleEarnPopup/coolButton 20\nwait 0.8\n"
        "click UIRaffleEarnPopup/coolButton\nwait 0.5\n"
        "expect-text UIRaffle/buttonText More Tickets\n"
        "expect-text UIMainPage/textCash 0.00\n"
        "quit\n");
    // The clock moves while no client is running, so the result has to arrive with the next login.
    // 180 seconds exceeds the 90 that were left, so the draw is passed however quickly the first
    // run finished.
    AdvanceServerClock(server, 180);
    // The login balance already contains the prize, so the cash reads 1.00 while the winner popup
    // is still open. It is read again 3 seconds after the claim: adding the prize a second time
    // would show 2.00.
    run("wait-for UIMainPage 90\n"
        "wait-for UIRaffleWinner/nameText 30\nwait 0.8\n"
        "expect-text UIRaffleWinner/nameText You\n"
        "expect-text UIRaffleWinner/winValueText $1\n"
        "expect-text UIMainPage/textCash 1.00\n"
        "click UIRaffleWinner/gotitButton\n"
        "wait 3\n"
        "expect-absent UIRaffleWinner\n"
        "expect-text UIMainPage/textCash 1.00\n"
        "quit\n");
}

}  // namespace
}  // namespace tindra::e2e
