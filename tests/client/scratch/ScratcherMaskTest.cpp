/*
 * Paints on a scratch cover by raising the touch events a finger would cause, then counts the
 * transparent pixels and the OnScratchFinish notices. Strokes count only after StartScratch and
 * once no old cover is left. A cover is discarded either by clearing enough of it, which finishes
 * the card once, or by OnWillGet, which does not finish it.
 */
#include <gtest/gtest.h>

#include "client/scratch/ScratcherEventSystems.h"
#include "client/scratch/ScratcherMask.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "tests/client/rewards/RewardPopupFixture.h"

namespace tindra {
namespace {

using engine::Vector2;

// A 10 × 10 cover and a brush half a pixel wide: each stroke clears exactly the pixels whose centres it
// passes through.
class ScratcherMaskTest : public testing::RewardPopupFixture {
protected:
    ScratcherMaskTest() {
        engine::GameObject& object = engine::GameObject::Create("ScratcherMask");
        mask = object.AddComponent<ScratcherMask>();
        ScratcherMask& m = mask.Require();
        // On a cover 10 pixels wide, 0.05 comes to the half pixel brush; with 100 pixels in all,
        // each one cleared is one percent.
        m.drawRange = 0.05f;
        m.UpdateImage(*engine::Texture::Create(10, 10, {200, 180, 40, 255}));
        m_Finished = m.OnScratchFinish.Subscribe([this] { ++finished; });
    }

    // A stroke along row `row` from pixel `from` to pixel `to` (centres), then the finger lifts.
    static void StrokeRow(int row, int from, int to) {
        // The first touch passes a zero `last`, meaning there is no previous point. Later touches
        // pass the one before, so the cover can join them into a line.
        Vector2 last{};
        for (int x = from; x <= to; ++x) {
            Vector2 touch{x + 0.5f, row + 0.5f};
            ScratcherEventSystems::OnPlayerTouchScratcher.Raise(touch, last);
            last = touch;
        }
        ScratcherEventSystems::OnPlayerStopPainting.Raise();
    }
    std::size_t Cleared() { return mask.Require().component.drawingMat.TransparentCount(); }

    engine::Handle<ScratcherMask> mask;
    int finished = 0;

private:
    engine::Subscription m_Finished;
};

TEST_F(ScratcherMaskTest, ExactlyEightyPercentClearedDoesNotFinishTheCardAndOneMorePixelDoes) {
    mask.Require().StartScratch();
    // Eight full rows clear 80 of 100 pixels, which is exactly the limit and not enough. The
    // single pixel in row 8 makes 81 and finishes the card.
    for (int row = 0; row < 8; ++row) StrokeRow(row, 0, 9);
    game.Step(2);
    EXPECT_EQ(Cleared(), 80u);
    EXPECT_EQ(finished, 0);
    StrokeRow(8, 4, 4);
    game.Step(2);
    EXPECT_EQ(Cleared(), 81u);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(mask.Require().IsDiscarded());

    StrokeRow(9, 0, 9);  // a discarded cover takes no more strokes and settles nothing again
    game.Step(2);
    EXPECT_EQ(Cleared(), 81u);
    EXPECT_EQ(finished, 1);
}

TEST_F(ScratcherMaskTest, ATapPaintsOneDotAtTheTappedPoint) {
    mask.Require().StartScratch();
    StrokeRow(3, 6, 6);
    EXPECT_EQ(Cleared(), 1u);
    const engine::Texture& texture = *mask.Require().MainTexture();
    // Texture rows count from the top while touches count from the bottom, so row 3 is found at 10
    // - 1 - 3 = 6.
    EXPECT_EQ(texture.At(6, 10 - 1 - 3).a, 0) << "v runs up: row 3 from the bottom";
    EXPECT_EQ(texture.At(5, 10 - 1 - 3).a, 255);
}

TEST_F(ScratcherMaskTest, StrokesBeforeTheCoverIsReadyOrWhileTheOldCoverFliesChangeNothing) {
    StrokeRow(0, 0, 9);
    EXPECT_EQ(Cleared(), 0u) << "before OnScratchReady";

    engine::GameObject& old = engine::GameObject::Create("OldMask");
    mask.Require().oldMask = old.AddComponent<ScratcherMask>();
    mask.Require().StartScratch();
    StrokeRow(0, 0, 9);
    EXPECT_EQ(Cleared(), 0u) << "while the old cover is still there";

    engine::Destroy(&old);
    // Lets the destruction take effect. The next stroke then paints without a second StartScratch.
    game.Step(1);
    StrokeRow(0, 0, 9);
    EXPECT_EQ(Cleared(), 10u);
}

TEST_F(ScratcherMaskTest, NewCardsMidScratchShowTheToastAndThrowTheCoverAwayUnsettled) {
    mask.Require().StartScratch();
    StrokeRow(0, 0, 9);
    ScratcherEventSystems::OnWillGet.Raise();
    EXPECT_TRUE(mask.Require().IsDiscarded());
    ASSERT_TRUE(game.RunUntil(
        [] { return engine::testing::TestHost::Find("Canvas_Popup/UIToastPopup") != nullptr; }, 30));
    EXPECT_EQ(engine::testing::TestHost::ReadText("Canvas_Popup/UIToastPopup/main/TipsContent/LblMessage"),
              "New cards are expring, the one you scratching has to be discarded.");
    // These 90 pixels on top of the first 10 would pass the 80 percent limit if the discarded
    // cover still took strokes.
    for (int row = 1; row < 10; ++row) StrokeRow(row, 0, 9);
    game.Step(2);
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace tindra
