/*
 * Uses the feedback page as a player would, typing and clicking, and checks the submit button, the
 * character counter, the posts and the popups. The fixture's constructor installs the server's
 * answer and then opens the page, so a test starts with the page on screen. A test picks the
 * outcome through feedbackStatus and feedbackCode before it submits. Submit clicks and then steps
 * the game until the page has closed or the tips popup is up.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "client/account/UIFeedback.h"
#include "client/ui/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/client/account/BindingFixture.h"

namespace tindra::testing {
namespace {

using engine::testing::TestHost;

constexpr const char* kPage = "Canvas_Window/UIFeedback";
const std::string kInput = std::string(kPage) + "/content/input";
const std::string kSubmit = std::string(kPage) + "/content/BtnSubmit";
const std::string kToast = "Canvas_Popup/UIToastPopup/main/TipsContent/LblMessage";

class FeedbackTest : public BindingFixture {
protected:
    FeedbackTest() {
        Answer([this](const ReceivedPost& post) {
            if (post.path != "/v1/user/feedback") return Envelope(0);
            // A status other than 200 comes without an envelope, so a failed request can be tested
            // apart from one that arrives but is refused by its code.
            if (feedbackStatus != 200) return ServerReply{feedbackStatus, ""};
            return Envelope(feedbackCode);
        });
        page = Run(UIManager::OpenUIAsync<UIFeedback>());
        host.Step(2);
    }

    engine::InputField& Input() { return *TestHost::Require(kInput).GetComponent<engine::InputField>(); }
    bool SubmitEnabled() { return TestHost::Require(kSubmit).GetComponent<engine::Button>()->Interactable(); }
    engine::Color HintColor() {
        return TestHost::Require(std::string(kPage) + "/content/input/LblLimitCount")
            .GetComponent<engine::Text>()
            ->Color();
    }
    std::vector<std::string> SentContents() const {
        std::vector<std::string> sent;
        for (const ReceivedPost& post : Received())
            if (post.path == "/v1/user/feedback") sent.push_back(post.Field("content"));
        return sent;
    }
    /// Runs until the answer was handled: the page closed or the tips popup up.
    void Settle() {
        // The answer comes on the server's thread in real time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Success closes the page, while a failure or a refusal opens the tips popup and leaves
        // the page. A tips popup that is already open on entry ends the loop at once.
        while (Open(kPage) && !Open(kTipsPopup) && std::chrono::steady_clock::now() < until) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        host.Step(5);
    }
    void Submit() {
        host.Click(kSubmit);
        Settle();
    }

    engine::Handle<UIFeedback> page;
    int feedbackStatus = 200;
    int feedbackCode = 0;
};

TEST_F(FeedbackTest, SubmitIsEnabledOnlyWhileThereIsText) {
    EXPECT_FALSE(SubmitEnabled()) << "at start";
    host.Type(kInput, "hi");
    host.Step(2);
    EXPECT_TRUE(SubmitEnabled());
    EXPECT_EQ(TestHost::ReadText(std::string(kPage) + "/content/input/LblLimitCount"), "2/1000");
    // One press for each typed character, from two to none. The button must follow later edits
    // too, not just the first character typed.
    host.PressKey(engine::KeyEvent::Key::Backspace);
    host.PressKey(engine::KeyEvent::Key::Backspace);
    host.Step(2);
    EXPECT_EQ(Input().GetText(), "");
    EXPECT_FALSE(SubmitEnabled()) << "after deleting everything";
}

TEST_F(FeedbackTest, TheHintTurnsRedAtTheLimitWhichCountsCodePointsAndIsNeverPassed) {
    const engine::Color grey{0.6f, 0.6f, 0.6f, 1.0f};
    // 998 letters and the emoji are 999 code points but 998 + 4 = 1002 bytes, so counting bytes
    // would put this text over the limit already. That leaves room for exactly one more character.
    Input().SetText(std::string(998, 'a') + "\xF0\x9F\x98\x80");  // a 4-byte emoji counts as one
    EXPECT_EQ(page.Require().InputTextCount(), 999);
    EXPECT_EQ(HintColor(), grey);
    host.Type(kInput, "b");
    host.Step(2);
    EXPECT_EQ(page.Require().InputTextCount(), 1000);
    EXPECT_NE(HintColor(), grey);
    EXPECT_GT(HintColor().r, 0.9f);
    EXPECT_LT(HintColor().g, 0.2f);
    host.Type(kInput, "c");
    host.Step(2);
    EXPECT_EQ(page.Require().InputTextCount(), 1000) << "the 1001st is refused";
    // The text still ends in the thousandth character, so the refused one did not replace it
    // either.
    EXPECT_EQ(Input().GetText().back(), 'b');
}

TEST_F(FeedbackTest, ASentMessageShowsTheThanksAndClosesThePage) {
    host.Type(kInput, "Love the spins");
    Submit();
    EXPECT_EQ(SentContents(), std::vector<std::string>{"Love the spins"});
    EXPECT_EQ(TestHost::ReadText(kToast), "Thank you for your feedback!");
    EXPECT_FALSE(Open(kPage));
}

TEST_F(FeedbackTest, AFailureOffersARetryThatSendsTheTextAsItIsThen) {
    feedbackStatus = 500;
    host.Type(kInput, "first");
    Submit();
    ASSERT_TRUE(Open(kTipsPopup));
    EXPECT_TRUE(Open(kPage));
    // Changed between the failure and the retry, to show that the retry reads the field when it is
    // pressed instead of resending the text of the first attempt.
    Input().SetText("second");
    feedbackStatus = 200;
    host.Click(std::string(kTipsPopup) + "/main/actionButton");
    // Lets the tips popup go away first; Settle would otherwise take the old popup for the answer
    // to the retry.
    host.Step(2);
    Settle();
    EXPECT_EQ(SentContents(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(TestHost::ReadText(kToast), "Thank you for your feedback!");
    EXPECT_FALSE(Open(kPage));
}

TEST_F(FeedbackTest, ARefusedMessageIsNotReportedAsSent) {
    // The HTTP status stays 200 here. A code other than 0 inside the envelope must be enough to
    // hold back the thanks and keep the page open.
    feedbackCode = 1013;
    host.Type(kInput, "hello");
    Submit();
    EXPECT_TRUE(Open(kTipsPopup));
    EXPECT_FALSE(Open("Canvas_Popup/UIToastPopup"));
    EXPECT_TRUE(Open(kPage));
}

TEST_F(FeedbackTest, BackDiscardsTheText) {
    host.Type(kInput, "never mind");
    host.Click(std::string(kPage) + "/top/BtnBack");
    host.Step(2);
    EXPECT_FALSE(Open(kPage));
    EXPECT_TRUE(SentContents().empty());
    // Opens the page anew and replaces the handle to the closed one. The field must be empty
    // whether the page object is reused or built again.
    page = Run(UIManager::OpenUIAsync<UIFeedback>());
    host.Step(2);
    EXPECT_EQ(Input().GetText(), "");
}

}  // namespace
}  // namespace tindra::testing
