/*
 * Builds small UI trees, lets the layout code place them and compares the resulting rectangles or
 * sizes with numbers worked out by hand. Most layouts are run by stepping the host, whose Layout
 * phase handles what has changed; one test asks LayoutRebuilder for the result at once instead.
 * Positions are read through RectInParent, which assumes a parent of 300 × 100 with a centred
 * pivot, so the groups checked that way are all placed with that size.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

using testing::Describe;
using testing::Place;
using testing::TestHost;

// A child's rectangle in its parent's local space, whose origin is the parent's centre here.
Rect RectInParent(const GameObject& child) {
    Vector2 parentSize{300, 100};
    // LocalRect is relative to the child's own pivot and LocalPosition says where that pivot lies
    // in the parent, so their sum is the child's lower-left corner, with y pointing up.
    Rect local = RectLayout::LocalRect(child.Transform(), parentSize);
    Vector2 at = RectLayout::LocalPosition(child.Transform(), {-150, -50, 300, 100});
    return {at.x + local.x, at.y + local.y, local.width, local.height};
}

// One row of the placement table. The children exist before configure runs, so it may reach them
// by index, and the children count must equal the number of expected rectangles.
struct Case {
    const char* name;
    std::function<void(GameObject&)> configure;
    int children;
    std::vector<Rect> expected;  // in the parent's local space; the parent is 300 × 100 at its centre
};

TEST(LayoutGroup, GroupsPlaceTheirChildrenByPaddingSpacingAlignmentAndControl) {
    const std::vector<Case> cases = {
        {"horizontal, upper left, padded",
         [](GameObject& g) {
             auto& group = g.AddComponent<HorizontalLayoutGroup>();
             group.SetSpacing(10);
             // The two fives land on the left and the top: x starts at -150 + 5 = -145, and a
             // child 40 high sits at 50 - 5 - 40 = 5. Later children follow at steps of 50 + 10 =
             // 60.
             group.SetPadding({5, 0, 5, 0});
             group.SetChildForceExpandWidth(false);
             group.SetChildForceExpandHeight(false);
         },
         3,
         {{-145, 5, 50, 40}, {-85, 5, 50, 40}, {-25, 5, 50, 40}}},
        {"horizontal, controlled and expanded",
         [](GameObject& g) {
             auto& group = g.AddComponent<HorizontalLayoutGroup>();
             // Control lets the group overrule the children's own 50 × 40. Expansion is left at
             // its default, which shares the whole width, 300 / 3 = 100 each, and gives each child
             // the full height of 100.
             group.SetChildControlWidth(true);
             group.SetChildControlHeight(true);
         },
         3,
         {{-150, -50, 100, 100}, {-50, -50, 100, 100}, {50, -50, 100, 100}}},
        {"horizontal, middle centre",
         [](GameObject& g) {
             auto& group = g.AddComponent<HorizontalLayoutGroup>();
             group.SetSpacing(10);
             // The row is 3 * 50 + 2 * 10 = 170 wide, leaving 130 spare, so it starts at -150 + 65
             // = -85. Vertically, a height of 40 centred on 0 starts at -20.
             group.SetChildAlignment(TextAnchor::MiddleCenter);
             group.SetChildForceExpandWidth(false);
             group.SetChildForceExpandHeight(false);
         },
         3,
         {{-85, -20, 50, 40}, {-25, -20, 50, 40}, {35, -20, 50, 40}}},
        {"vertical, lower right",
         [](GameObject& g) {
             auto& group = g.AddComponent<VerticalLayoutGroup>();
             group.SetSpacing(5);
             // The last child rests on the bottom at -50 and the first stays above it, at -50 + 40
             // + 5 = -5. The right edge gives x = 150 - 50 = 100.
             group.SetChildAlignment(TextAnchor::LowerRight);
             group.SetChildForceExpandWidth(false);
             group.SetChildForceExpandHeight(false);
         },
         2,
         {{100, -5, 50, 40}, {100, -50, 50, 40}}},
        {"vertical, controlled width, a child's preferred height",
         [](GameObject& g) {
             auto& group = g.AddComponent<VerticalLayoutGroup>();
             group.SetChildControlWidth(true);
             group.SetChildControlHeight(true);
             // With expansion on, the 50 units left over from 30 + 20 would be shared out. Without
             // it the children stack from the top: 50 - 30 = 20, then 20 - 20 = 0.
             group.SetChildForceExpandHeight(false);
             g.Child(0).AddComponent<LayoutElement>().SetPreferredHeight(30);
             g.Child(1).AddComponent<LayoutElement>().SetPreferredHeight(20);
         },
         2,
         {{-150, 20, 300, 30}, {-150, 0, 300, 20}}},
        {"grid, flexible columns",
         [](GameObject& g) {
             auto& grid = g.AddComponent<GridLayoutGroup>();
             // Three columns need 3 * 80 + 2 * 10 = 260 of the 300 units and a fourth would need
             // 350, so the fourth child wraps to the next row, at 20 - 10 - 30 = -20.
             grid.SetCellSize({80, 30});
             grid.SetSpacing({10, 10});
         },
         4,
         {{-150, 20, 80, 30}, {-60, 20, 80, 30}, {30, 20, 80, 30}, {-150, -20, 80, 30}}},
        {"grid, two fixed columns from the lower right",
         [](GameObject& g) {
             auto& grid = g.AddComponent<GridLayoutGroup>();
             grid.SetCellSize({50, 20});
             grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
             grid.SetConstraintCount(2);
             // The start corner changes the filling order, not where the block sits. Two columns
             // and two rows make a 100 × 40 block in the upper left, filled from its lower right:
             // leftwards first, then up to y = 30.
             grid.SetStartCorner(GridLayoutGroup::Corner::LowerRight);
         },
         3,
         {{-100, 10, 50, 20}, {-150, 10, 50, 20}, {-100, 30, 50, 20}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestHost host;
        GameObject& canvas = host.CreateCanvas("Canvas").Owner();
        GameObject& group = canvas.CreateChild("group");
        Place(group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
        // This has to come before configure, because one case adds LayoutElements to the first two
        // children.
        for (int i = 0; i < test.children; ++i) group.CreateChild("item").Transform().SetSizeDelta({50, 40});
        test.configure(group);
        host.Step();  // the Layout phase places them
        // Stops here on a mismatch, since the loop below indexes the children by the expected
        // count.
        ASSERT_EQ(group.ChildCount(), test.expected.size());
        for (std::size_t i = 0; i < test.expected.size(); ++i) {
            Rect actual = RectInParent(group.Child(i));
            EXPECT_EQ(actual, test.expected[i]) << "child " << i << ": " << Describe(actual);
        }
    }
}

TEST(LayoutGroup, ALayoutRebuildsWhenAChildIsAddedHiddenOrResizedAndOnlyThen) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    GameObject& row = canvas.CreateChild("row");
    Place(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetChildForceExpandWidth(false);
    GameObject& a = row.CreateChild("a");
    a.Transform().SetSizeDelta({50, 40});
    host.Step();
    // The return value of 0 shows that an unchanged tree is not laid out a second time.
    EXPECT_EQ(host.layout.RunLayout(), 0);  // nothing changed since the frame's pass

    GameObject& b = row.CreateChild("b");
    b.Transform().SetSizeDelta({70, 40});
    host.Step();
    // The second child starts where the first ends: -150 + 50 = -100. Shrinking the first to 10
    // gives -140, and hiding it frees its place entirely, giving -150.
    EXPECT_FLOAT_EQ(RectInParent(b).x, -100.0f);
    a.Transform().SetSizeDelta({10, 40});
    host.Step();
    EXPECT_FLOAT_EQ(RectInParent(b).x, -140.0f);
    a.SetActive(false);
    host.Step();
    EXPECT_FLOAT_EQ(RectInParent(b).x, -150.0f);
}

TEST(LayoutGroup, AContentSizeFitterSizesTextAndGroupsToTheirPreferredSize) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    GameObject& column = canvas.CreateChild("column");
    // Starts at 10 × 10, too small for the text, so the checks pass only if the fitter resizes it.
    Place(column, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 10});
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.SetPadding({10, 10, 10, 10});
    group.SetSpacing(4);
    // Control makes the texts' preferred sizes count towards the column, rather than the sizes set
    // on their transforms.
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    auto& fitter = column.AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<Text*> texts;
    for (const char* line : {"short", "a somewhat longer line"}) {
        Text& text = column.CreateChild("line").AddComponent<Text>();
        text.SetFontSize(20);
        text.SetText(line);
        texts.push_back(&text);
    }
    host.Step();
    // The widest line decides the width, plus 10 of padding on either side. The height adds both
    // lines, one spacing of 4 and 20 of padding.
    float width = texts[1]->PreferredWidth() + 20.0f;
    float height = texts[0]->PreferredHeight() + texts[1]->PreferredHeight() + 4.0f + 20.0f;
    EXPECT_NEAR(column.Transform().SizeDelta().x, width, 0.01f);
    EXPECT_NEAR(column.Transform().SizeDelta().y, height, 0.01f);

    texts[1]->SetText("tiny");  // the column follows its text in the next Layout phase
    host.Step();
    // The second line is now the narrower one, so the first decides the width.
    EXPECT_NEAR(column.Transform().SizeDelta().x, texts[0]->PreferredWidth() + 20.0f, 0.01f);
}

TEST(LayoutGroup, ForceRebuildLaysOutAtOnceAndIgnoreLayoutLeavesAChildAlone) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    GameObject& row = canvas.CreateChild("row");
    Place(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
    row.AddComponent<HorizontalLayoutGroup>().SetChildForceExpandWidth(false);
    GameObject& free = row.CreateChild("free");
    free.Transform().SetSizeDelta({50, 40});
    free.Transform().SetAnchoredPosition({7, 7});
    free.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    GameObject& placed = row.CreateChild("placed");
    placed.Transform().SetSizeDelta({50, 40});
    // No frame is stepped in this test, so the positions below can come only from this call.
    LayoutRebuilder::ForceRebuild(row);
    // The ignored child comes first yet takes up no slot; if it did, this one would start at -100.
    EXPECT_FLOAT_EQ(RectInParent(placed).x, -150.0f);
    EXPECT_EQ(free.Transform().AnchoredPosition(), Vector2(7.0f, 7.0f));
}

}  // namespace
}  // namespace engine
