/*
 * Exercises toggles, scroll views and input fields through simulated clicks, drags and keys, the
 * way a user would reach them. Each group of tests has a builder that makes the nodes under a
 * canvas and hands back pointers to the parts worth checking. Change events are recorded as
 * strings in order, so a test can check both what was reported and when. The pointers refer to
 * objects in the host's scene and are used only while that host lives.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

using testing::Place;
using testing::PlaceAt;
using testing::Stretch;
using testing::TestHost;

// Toggles under test with a log of their change events. The handlers refer back to this object, so
// it must not be moved or copied once built. Subscriptions come last among the members and are
// therefore destroyed first, before the log the handlers write to.
struct ToggleRow {
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    std::vector<Subscription> subscriptions;
};

// Fills a row owned by the caller, since the handlers keep its address. No toggle is switched on
// here, which leaves the group to decide the initial state.
void BuildToggles(GameObject& canvas, ToggleRow& row, bool allowSwitchOff) {
    GameObject& node = canvas.CreateChild("tabs");
    Stretch(node);
    row.group = &node.AddComponent<ToggleGroup>();
    row.group->SetAllowSwitchOff(allowSwitchOff);
    for (int i = 0; i < 3; ++i) {
        GameObject& item = node.CreateChild("tab" + std::to_string(i));
        // Tabs start at x 10, 210 and 410 and are 180 wide, so 20 units separate them and a click
        // hits just one.
        PlaceAt(item, {10.0f + 200.0f * static_cast<float>(i), 10}, {180, 80});
        item.AddComponent<Image>();
        Toggle& toggle = item.AddComponent<Toggle>();
        GameObject& check = item.CreateChild("check");
        Stretch(check);
        toggle.SetCheckGraphic(&check.AddComponent<Image>());
        toggle.SetGroup(row.group);
        row.subscriptions.push_back(toggle.OnValueChanged().Subscribe(
            [&row, i](bool on) { row.changes.push_back(std::to_string(i) + (on ? " on" : " off")); }));
        row.toggles.push_back(&toggle);
    }
}

TEST(Controls, AToggleGroupKeepsExactlyOneOnUnlessSwitchingOffIsAllowed) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    ToggleRow row;
    BuildToggles(canvas, row, false);
    host.Step();  // the group starts with none on: the first is switched on
    EXPECT_TRUE(row.toggles[0]->IsOn());
    EXPECT_EQ(row.changes, std::vector<std::string>{"0 on"});
    row.changes.clear();

    host.Click("Canvas/tabs/tab2");
    // The old toggle reports off before the new one reports on, so a listener does not hear of two
    // being on.
    EXPECT_EQ(row.changes, (std::vector<std::string>{"0 off", "2 on"}));
    EXPECT_FALSE(row.toggles[0]->IsOn());
    EXPECT_TRUE(row.toggles[2]->IsOn());
    // The check mark shows its state through its tint's alpha, not by being deactivated.
    EXPECT_EQ(row.toggles[0]->CheckGraphic()->TintColor().a, 0.0f);
    EXPECT_EQ(row.toggles[2]->CheckGraphic()->TintColor().a, 1.0f);
    row.changes.clear();
    host.Click("Canvas/tabs/tab2");  // the last one on stays on
    EXPECT_TRUE(row.toggles[2]->IsOn());
    EXPECT_TRUE(row.changes.empty());

    // Skipping the notification does not skip the group rule: toggle 2 still goes off, and just as
    // silently.
    row.toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(row.changes.empty());
    EXPECT_FALSE(row.toggles[2]->IsOn());
}

TEST(Controls, AToggleGroupThatAllowsSwitchingOffLetsTheLastOneGo) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    ToggleRow row;
    BuildToggles(canvas, row, true);
    host.Step();
    // With switching off allowed, the group does not turn the first toggle on by itself.
    EXPECT_FALSE(row.group->AnyTogglesOn());
    host.Click("Canvas/tabs/tab1");
    host.Click("Canvas/tabs/tab1");
    EXPECT_EQ(row.changes, (std::vector<std::string>{"1 on", "1 off"}));
    EXPECT_FALSE(row.group->AnyTogglesOn());
}

struct ScrollView {
    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
};

// A 300 × 300 viewport at (100, 100) with 300 × 900 content hanging from its top edge.
ScrollView BuildScrollView(GameObject& canvas) {
    GameObject& view = canvas.CreateChild("scroll");
    PlaceAt(view, {100, 100}, {300, 300});
    view.AddComponent<Image>();
    view.AddComponent<RectMask2D>();
    GameObject& content = view.CreateChild("content");
    // Anchored and pivoted at the top middle, so an anchored y of 0 shows the top of the content,
    // and scrolling down raises y to at most 900 - 300 = 600.
    Place(content, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 900});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    // Without inertia the content stays where the drag left it, so positions can be checked right
    // after the release.
    scroll.SetInertia(false);
    return {&scroll, &content};
}

TEST(Controls, AScrollRectFollowsTheDragAndClampsItsContentToTheViewport) {
    TestHost host({1080, 1920});
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    ScrollView view = BuildScrollView(canvas);
    host.Step();
    // The normalized position runs from 1 at the top to 0 at the bottom.
    EXPECT_FLOAT_EQ(view.scroll->VerticalNormalizedPosition(), 1.0f);

    // Up by 150 screen pixels = 100 units (canvas scale 1.5); sideways movement is ignored.
    host.DragScreen({375, 300}, {405, 450});
    EXPECT_NEAR(view.content->Transform().AnchoredPosition().y, 100.0f, 0.01f);
    EXPECT_NEAR(view.content->Transform().AnchoredPosition().x, 0.0f, 0.01f);
    // 100 of the 600 scrollable units used: 1 - 100 / 600 = 0.833.
    EXPECT_NEAR(view.scroll->VerticalNormalizedPosition(), 1.0f - 100.0f / 600.0f, 1e-4f);

    host.DragScreen({375, 200}, {375, 1800});  // far past the bottom of the content
    // 1600 pixels are about 1067 units; added to the 100 already scrolled that would be 1167, so
    // the clamp holds it at 600.
    EXPECT_NEAR(view.content->Transform().AnchoredPosition().y, 600.0f, 0.01f);
    EXPECT_NEAR(view.scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    host.DragScreen({375, 590}, {375, -400});  // and back past the top, ending off the screen
    // 990 pixels back are 660 units, and 600 - 660 = -60 is clamped to 0.
    EXPECT_NEAR(view.content->Transform().AnchoredPosition().y, 0.0f, 0.01f);

    view.scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of 600; setting the normalized position moves the content at once, without a frame
    // step.
    EXPECT_NEAR(view.content->Transform().AnchoredPosition().y, 300.0f, 0.01f);
}

TEST(Controls, DraggingAScrollRectFromAButtonScrollsWithoutClicking) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    ScrollView view = BuildScrollView(canvas);
    GameObject& item = view.content->CreateChild("item");
    // Spans the content's width in its top 100 units. With the viewport's top edge at y 400, the
    // item covers y 300 to 400, so the drag below starts on the button.
    Place(item, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    item.AddComponent<Image>();
    int clicks = 0;
    Subscription subscription = item.AddComponent<Button>().OnClick().Subscribe([&] { ++clicks; });
    // First proves that the button does react to a click, so the unchanged count after the drag
    // means something.
    host.Click("Canvas/scroll/content/item");
    EXPECT_EQ(clicks, 1);
    host.DragScreen({250, 350}, {250, 450});
    EXPECT_EQ(clicks, 1);
    // The drag began on the button yet reached the scroll view behind it: 100 up, 100 scrolled.
    EXPECT_NEAR(view.content->Transform().AnchoredPosition().y, 100.0f, 0.01f);
}

TEST(Controls, AScrollRectWithInertiaCoastsAfterReleaseAndStops) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    ScrollView view = BuildScrollView(canvas);
    // The builder turns inertia off; this test needs it back on.
    view.scroll->SetInertia(true);
    host.DragScreen({250, 150}, {250, 350}, 4);
    float released = view.content->Transform().AnchoredPosition().y;
    host.Step(5);
    float coasted = view.content->Transform().AnchoredPosition().y;
    EXPECT_GT(coasted, released);
    host.Step(600);
    // Velocity must reach exactly zero, not merely fade towards it.
    EXPECT_EQ(view.scroll->Velocity(), Vector2(0, 0));
    // Coasting obeys the same bottom limit as dragging.
    EXPECT_LE(view.content->Transform().AnchoredPosition().y, 600.0f + 0.01f);
}

// An input field with its two texts and logs of both events. As with ToggleRow, the handlers hold
// its address, so it has to stay in place.
struct Field {
    InputField* input = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ends;
    std::vector<Subscription> subscriptions;
};

// Builds the typed text and the placeholder as separate children that share the same area. The
// input field is told about both, and it shows the placeholder only while there is no text.
void BuildField(GameObject& canvas, Field& field) {
    GameObject& node = canvas.CreateChild("input");
    PlaceAt(node, {100, 600}, {400, 60});
    node.AddComponent<Image>();
    GameObject& textNode = node.CreateChild("Text");
    Stretch(textNode);
    field.text = &textNode.AddComponent<Text>();
    GameObject& placeholderNode = node.CreateChild("Placeholder");
    Stretch(placeholderNode);
    field.placeholder = &placeholderNode.AddComponent<Text>();
    field.placeholder->SetText("Your e-mail");
    field.input = &node.AddComponent<InputField>();
    field.input->SetTextComponent(field.text);
    field.input->SetPlaceholder(field.placeholder);
    field.subscriptions.push_back(field.input->OnValueChanged().Subscribe(
        [&field](const std::string& t) { field.changes.push_back(t); }));
    field.subscriptions.push_back(
        field.input->OnEndEdit().Subscribe([&field](const std::string& t) { field.ends.push_back(t); }));
}

TEST(Controls, AnInputFieldTakesFocusOnClickAndTypedTextAndEndsTheEditOnEnter) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    Field field;
    BuildField(canvas, field);
    host.Step();
    EXPECT_TRUE(field.placeholder->Enabled());

    host.Type("Canvas/input", "héllo <b>");
    EXPECT_TRUE(field.input->IsFocused());
    EXPECT_TRUE(host.events.WantsTextInput());
    EXPECT_EQ(field.input->GetText(), "héllo <b>");
    EXPECT_EQ(TestHost::ReadText("Canvas/input/Text"), "héllo <b>");
    EXPECT_EQ(field.text->Runs().size(), 1u);  // typed tags stay text
    EXPECT_FALSE(field.placeholder->Enabled());

    // Four presses remove the space and the three characters of the tag, one character each.
    host.PressKey(KeyEvent::Key::Backspace);
    host.PressKey(KeyEvent::Key::Backspace);
    host.PressKey(KeyEvent::Key::Backspace);
    host.PressKey(KeyEvent::Key::Backspace);
    EXPECT_EQ(field.input->GetText(), "héllo");
    // Home moves the caret to the front, so the next typed character goes before the h and not at
    // the end.
    host.PressKey(KeyEvent::Key::Home);
    TestHost::Push(TextInputEvent{"¡"});
    host.Step();
    EXPECT_EQ(field.input->GetText(), "¡héllo");
    host.PressKey(KeyEvent::Key::Enter);
    EXPECT_FALSE(field.input->IsFocused());
    // One entry only: Enter reports the finished text once, however many changes came before it.
    EXPECT_EQ(field.ends, std::vector<std::string>{"¡héllo"});
    // The first change already holds the whole string, so text arriving in one event is reported
    // as one change.
    EXPECT_EQ(field.changes.front(), "héllo <b>");
    EXPECT_EQ(field.changes.back(), "¡héllo");

    TestHost::Push(TextInputEvent{"ignored"});  // no focus, no typing
    host.Step();
    EXPECT_EQ(field.input->GetText(), "¡héllo");
}

TEST(Controls, AnInputFieldKeepsToItsLimitAndContentType) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    Field field;
    BuildField(canvas, field);
    field.input->SetCharacterLimit(4);
    field.input->SetContentType(InputField::ContentType::IntegerNumber);
    host.Type("Canvas/input", "-1a2b34");
    // Letters are dropped before the limit is applied: "-1234" remains, and its first four
    // characters, the minus included, are "-123". Counting the letters too would have left "-1".
    EXPECT_EQ(field.input->GetText(), "-123");

    field.input->SetContentType(InputField::ContentType::Password);
    // A limit of 0 means no limit; the six characters set next all stay.
    field.input->SetCharacterLimit(0);
    field.input->SetText("sécret");
    host.Step();
    // One star for each character, not each byte: é takes two bytes in UTF-8, yet there are six
    // stars and not seven.
    EXPECT_EQ(TestHost::ReadText("Canvas/input/Text"), "******");

    host.ClickAt({700, 100});  // a press on empty space takes the focus away and ends the edit
    EXPECT_FALSE(field.input->IsFocused());
    // The event carries the real text although the screen shows stars. The single entry also shows
    // that changing the type, limit and text did not end the edit.
    EXPECT_EQ(field.ends, std::vector<std::string>{"sécret"});
}

}  // namespace
}  // namespace engine
