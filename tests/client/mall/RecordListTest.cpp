/*
 * Checks the record page's two tabs, cash and reward, from the server's lists to the cells on
 * screen. A test sets both lists, opens the page, which loads the cash tab, and selects the reward
 * tab when it needs the second list. Cells are built from the answers, so each check of them comes
 * after a wait for the answer. The name and order of the content's children show which cell a
 * record got, and the top padding shows whether the list had records at all. The remaining tests
 * follow the cells' buttons and the failed loads.
 */
#include <gtest/gtest.h>
#include <string>

#include "client/account/UIFeedback.h"
#include "client/mall/MallPages.h"
#include "client/mall/MallRecordCells.h"
#include "client/mall/MallTexts.h"
#include "client/mall/UICopyTipPopup.h"
#include "client/mall/UIMallRecordList.h"
#include "client/mall/UIRedeemCash.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/client/mall/MallScreenFixture.h"

namespace tindra {
namespace {

using nlohmann::ordered_json;
using testing::ReceivedPost;

// The two content paths hold the cells of one tab each; the tests read their direct children.
constexpr const char* kRecords = "Canvas_Window/UIMallRecordList";
constexpr const char* kCashContent = "Canvas_Window/UIMallRecordList/cashGroup/scroll/content";
constexpr const char* kRewardContent = "Canvas_Window/UIMallRecordList/rewardGroup/scroll/content";

// Builds one reward record as the server sends it. For a gift card (type 0) the tests vary
// redeem_status and the key, for PayPal (type 2) redeem_cash_status. The success date is sent with
// each record, whatever its status.
ordered_json Reward(int id, int type, float value, int status, int cashStatus, std::string key = "") {
    return {{"id", id},
            {"key", key},
            {"name", type == 0 ? "$5 Amazon Gift Card" : "PayPal"},
            {"value", value},
            {"type", type},
            {"redeem_status", status},
            {"redeem_cash_status", cashStatus},
            {"redeem_cash_success_date", "2031-05-10"}};
}

// 18 is the last length shown whole. At 19 the first 8 and last 8 characters stay and the 3
// between them, IJK, give way to a single ellipsis character.
TEST(ClaimCode, EighteenCharactersShowWholeAndNineteenAsEightAnEllipsisAndEight) {
    EXPECT_EQ(MallTexts::ShortCode("ABCDEFGHIJKLMNOPQR"), "ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(MallTexts::ShortCode("ABCDEFGHIJKLMNOPQRS"), "ABCDEFGH\u2026LMNOPQRS");
    EXPECT_EQ(MallTexts::ShortCode(""), "");
}

class RecordListTest : public testing::MallScreenTest {
protected:
    /// Answers the cash list with `cash` and the reward list with `rewards`.
    void AnswerRecords(ordered_json cash, ordered_json rewards) {
        // Captures copies, since the handler is called on the server's thread after this method
        // has returned. Any path but the cash one gets the reward list.
        Answer([=](const ReceivedPost& post) {
            return testing::Envelope(0, post.path == "/v1/redeem/cash/record" ? cash : rewards);
        });
    }
    // Waits for the page and then for the first answer, because the cash cells do not exist before
    // it.
    UIMallRecordList& OpenRecords() {
        MallPages::OpenRecordList();
        EXPECT_TRUE(WaitFor([] { return UIManager::FindUI<UIMallRecordList>() != nullptr; }));
        EXPECT_TRUE(WaitAnswered());
        return *UIManager::FindUI<UIMallRecordList>();
    }
    // Names of the direct children in layout order, so comparing the whole vector also catches a
    // missing, extra or misplaced cell.
    static std::vector<std::string> Cells(const char* content) {
        std::vector<std::string> names;
        engine::GameObject& parent = engine::testing::TestHost::Require(content);
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.Child(i).Name());
        return names;
    }
    // 32 when the tab has records, 530 when the play-to-win block stands alone.
    static float TopInset(const char* content) {
        return engine::testing::TestHost::Require(content).GetComponent<engine::LayoutGroup>()->Padding().top;
    }
    // Counts since the start of the test, so a value that stays at 1 proves that a tab was not
    // loaded again.
    int Requests(const std::string& path) {
        int count = 0;
        for (const ReceivedPost& post : Received()) count += post.path == path ? 1 : 0;
        return count;
    }
};

TEST_F(RecordListTest, CashRecordsComeAboveThePlayToWinBlockAndEachTabLoadsOnce) {
    // Status 0 gives the cell in progress and status 1 the completed one with its date. The
    // amounts drop needless decimals: 10 shows as "+ $10" and 12.5 as "+ $12.5".
    AnswerRecords(ordered_json::array({{{"name", "PayPal"}, {"cash", 10}, {"redeem_cash_status", 0}},
                                       {{"name", "PayPal"},
                                        {"cash", 12.5},
                                        {"redeem_cash_status", 1},
                                        {"redeem_cash_success_date", "2031-05-01"}}}),
                  ordered_json::array());
    UIMallRecordList& page = OpenRecords();
    EXPECT_EQ(Cells(kCashContent),
              (std::vector<std::string>{"UIMyRedeemCashHandleCell", "UIMyRedeemCashCompleteCell",
                                        "UIMallRecordPlayToWin"}));
    EXPECT_FLOAT_EQ(TopInset(kCashContent), 32);
    EXPECT_EQ(TextAt(std::string(kCashContent) + "/UIMyRedeemCashHandleCell/valueText"), "+ $10");
    EXPECT_EQ(TextAt(std::string(kCashContent) + "/UIMyRedeemCashCompleteCell/valueText"), "+ $12.5");
    EXPECT_EQ(TextAt(std::string(kCashContent) + "/UIMyRedeemCashCompleteCell/dateText"), "2031-05-01");
    EXPECT_TRUE(Find(std::string(kCashContent) + "/UIMyRedeemCashHandleCell/topLine"));
    EXPECT_FALSE(Find(std::string(kCashContent) + "/UIMyRedeemCashCompleteCell/topLine"));
    EXPECT_EQ(ColourAt(std::string(kRecords) + "/tabs/cashTabButton/cashLabel"), MallTexts::kViolet);
    EXPECT_EQ(ColourAt(std::string(kRecords) + "/tabs/rewardTabButton/rewardLabel"), MallTexts::kGrey);
    EXPECT_FLOAT_EQ(page.selectLine.Get()->Transform().AnchoredPosition().x, -180);
    // Kept to show that changing tabs moves the line sideways only, from x = -180 to x = 180.
    const float lineY = page.selectLine.Get()->Transform().AnchoredPosition().y;

    page.SelectTab(UIMallRecordList::kCashTab);
    EXPECT_EQ(Requests("/v1/redeem/cash/record"), 1) << "the selected tab again asks nothing";
    page.SelectTab(UIMallRecordList::kRewardTab);
    // The reward list is asked for only now, on the tab's first selection, so this is the second
    // answer of the test.
    ASSERT_TRUE(WaitAnswered(2));
    EXPECT_FLOAT_EQ(page.selectLine.Get()->Transform().AnchoredPosition().x, 180);
    EXPECT_FLOAT_EQ(page.selectLine.Get()->Transform().AnchoredPosition().y, lineY);
    EXPECT_EQ(ColourAt(std::string(kRecords) + "/tabs/rewardTabButton/rewardLabel"), MallTexts::kViolet);
    EXPECT_FALSE(Find(std::string(kRecords) + "/cashGroup"));
    EXPECT_FLOAT_EQ(TopInset(kRewardContent), 530) << "no records: the block alone, high up";
    EXPECT_EQ(Cells(kRewardContent), (std::vector<std::string>{"UIMallRecordPlayToWin"}));
    page.SelectTab(UIMallRecordList::kCashTab);
    page.SelectTab(UIMallRecordList::kRewardTab);
    // A few frames give a wrongly repeated request time to arrive before the counts are read.
    host.Step(5);
    EXPECT_EQ(Requests("/v1/redeem/cash/record"), 1);
    EXPECT_EQ(Requests("/v1/redeem/reward/record"), 1);
}

TEST_F(RecordListTest, RewardRecordsGetTheirCellByTypeAndStatusAndAnUnknownStatusNone) {
    // Covers the PayPal statuses: 2 gives the waiting cell, 3 the paid one, 1 the processing one,
    // and 0 none. Five records therefore make four cells, followed by the play-to-win block.
    AnswerRecords(ordered_json::array(),
                  ordered_json::array({Reward(1, 0, 5, 0, 0), Reward(2, 2, 1, 0, 2), Reward(3, 2, 10, 0, 3),
                                       Reward(4, 2, 10, 0, 1), Reward(5, 2, 1, 0, 0)}));
    UIMallRecordList& page = OpenRecords();
    EXPECT_FLOAT_EQ(TopInset(kCashContent), 530);
    page.SelectTab(UIMallRecordList::kRewardTab);
    ASSERT_TRUE(WaitAnswered(2));
    EXPECT_EQ(
        Cells(kRewardContent),
        (std::vector<std::string>{"UIMyRewardCell", "UIMyPayPalRewardCellWaiting", "UIMyPayPalRewardCellPaid",
                                  "UIMyPayPalRewardCellProcessing", "UIMallRecordPlayToWin"}));
    EXPECT_FLOAT_EQ(TopInset(kRewardContent), 32);
    // Status 0 on a gift card means no code yet: the review group shows in place of the copy
    // group.
    EXPECT_TRUE(Find(std::string(kRewardContent) + "/UIMyRewardCell/reviewGroup"));
    EXPECT_FALSE(Find(std::string(kRewardContent) + "/UIMyRewardCell/copyGroup"));
    EXPECT_EQ(TextAt(std::string(kRewardContent) + "/UIMyPayPalRewardCellPaid/dateText"), "2031-05-10");

    // Only the waiting record is cashed out here. Its id 2 and value 1 must reach the form, not
    // those of a neighbouring record.
    Tap(std::string(kRewardContent) + "/UIMyPayPalRewardCellWaiting/cashOutButton");
    ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UIRedeemCash>() != nullptr; }));
    EXPECT_EQ(UIManager::FindUI<UIRedeemCash>()->from, 1);
    EXPECT_EQ(UIManager::FindUI<UIRedeemCash>()->m_rewardRecordId, 2);
    EXPECT_FLOAT_EQ(UIManager::FindUI<UIRedeemCash>()->m_cashOutValue, 1.0f);
}

TEST_F(RecordListTest, AnIssuedCodeShowsShortenedAndItsCopyPutsTheWholeKeyOnTheClipboard) {
    const std::string key = "ABCD-EFGH-IJKL-MNOP";  // 19 characters
    // Status 1 together with a key turns the gift card cell from review to copy.
    AnswerRecords(ordered_json::array(), ordered_json::array({Reward(1, 0, 5, 1, 0, key)}));
    UIMallRecordList& page = OpenRecords();
    page.SelectTab(UIMallRecordList::kRewardTab);
    ASSERT_TRUE(WaitAnswered(2));
    const std::string cell = std::string(kRewardContent) + "/UIMyRewardCell";
    EXPECT_TRUE(Find(cell + "/copyGroup"));
    EXPECT_FALSE(Find(cell + "/reviewGroup"));
    // The 19-character key is one over the limit, so the label is shortened to 8 + ellipsis + 8,
    // while the clipboard below must receive the whole key.
    EXPECT_EQ(TextAt(cell + "/copyGroup/codeBox/codeText"), "ABCD-EFG\u2026JKL-MNOP");
    EXPECT_EQ(TextAt(cell + "/icon/valueText"), "$5");
    Tap(cell + "/copyGroup/copyButton");
    EXPECT_EQ(engine::Clipboard::GetText(), key);
    ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UICopyTipPopup>() != nullptr; }));
    EXPECT_EQ(TextAt("Canvas_Popup/UICopyTipPopup/main/contentText"),
              "Your $5 Amazon Gift Card claim code has been copied successful");
    // Nobody taps the tip: it has to close by itself once this longer step and two more frames
    // have passed.
    host.Step(1, 1.1);
    host.Step(2);
    EXPECT_EQ(UIManager::FindUI<UICopyTipPopup>(), nullptr);
}

TEST_F(RecordListTest, AContactButtonOpensTheFeedbackPage) {
    AnswerRecords(ordered_json::array({{{"name", "PayPal"}, {"cash", 10}, {"redeem_cash_status", 0}}}),
                  ordered_json::array());
    OpenRecords();
    // The status 0 record gives the cell whose contact button is tapped.
    Tap(std::string(kCashContent) + "/UIMyRedeemCashHandleCell/contactButton");
    EXPECT_TRUE(WaitFor([] { return UIManager::FindUI<UIFeedback>() != nullptr; }));
}

TEST_F(RecordListTest, ARefusedListShowsOnlyThePlayToWinBlock) {
    // Code 1 is an answer that arrived but refuses. The page then looks as it does with an empty
    // list.
    AnswerWith(1, ordered_json::object());
    OpenRecords();
    EXPECT_EQ(Cells(kCashContent), (std::vector<std::string>{"UIMallRecordPlayToWin"}));
    EXPECT_FLOAT_EQ(TopInset(kCashContent), 530);
    EXPECT_TRUE(Find(std::string(kRecords) + "/cashGroup/empty"));
}

// Unlike a refusal, a request lost to an HTTP error brings up the network tips. The tab behind
// them falls back to the empty state, and the failure is logged exactly once.
TEST_F(RecordListTest, ALostListShowsTheNetworkTipsAndOnlyThePlayToWinBlock) {
    Answer([](const ReceivedPost&) { return ServerReply{500, ""}; });
    MallPages::OpenRecordList();
    ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UITipsPopup>() != nullptr; }));
    EXPECT_EQ(Cells(kCashContent), (std::vector<std::string>{"UIMallRecordPlayToWin"}));
    EXPECT_TRUE(Find(std::string(kRecords) + "/cashGroup/empty"));
    EXPECT_EQ(logs.Count(engine::LogType::Error, "cash records request failed"), 1);
}

}  // namespace
}  // namespace tindra
