/*
 * Tests that a JSON view template turns into a live tree of nodes and components. Resources loads
 * and parses the template, then Instantiate builds the nodes, binds the fields through the
 * registry and lets active nodes wake. The tests follow that path from layout, references and
 * binding order to bad entries, missing parents and over-deep files. The fixture resets the shared
 * Resources root after each test and holds a registry with only the test components.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/scene/Destroy.h"
#include "tests/engine/assets/TestComponents.h"
#include "tests/engine/scene/SceneHost.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing::AssetFixtures;
using testing::TempFolder;
using testing::TestButton;
using testing::TestImage;
using testing::TestLabel;
using testing::TestMode;
using testing::TestPopup;
using testing::WriteFile;

// Shared set-up for the template tests. A new fixture object is made for each test, so the
// registry starts empty and registering in SetUp cannot collide with an earlier test.
class ViewTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(AssetFixtures() / "Resources");
        testing::RegisterTestComponents(m_Registry);
    }
    void TearDown() override { Resources::SetRoot({}); }

    // Builds a template from the current Resources root with the test registry. An empty parent
    // handle makes the instance a root of its own.
    GameObject& Instantiate(std::string_view path, Handle<GameObject> parent = {}) {
        auto source = Resources::LoadTemplate(path);
        EXPECT_NE(source, nullptr) << path;
        Handle<GameObject> instance = source->Instantiate(parent, m_Registry);
        EXPECT_TRUE(instance.IsAlive());
        return *instance.Get();
    }

    testing::SceneHost m_Host;
    ComponentRegistry m_Registry;
};

TEST_F(ViewTemplateTest, AFixtureTemplateBuildsItsNodesRectanglesAndNestedTemplate) {
    GameObject& popup = Instantiate("Prefabs/TestPopup");
    EXPECT_EQ(popup.Name(), "TestPopup");
    EXPECT_TRUE(popup.ActiveInHierarchy());
    EXPECT_EQ(popup.Transform().AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(popup.Transform().SizeDelta(), Vector2(0, 0));

    GameObject* main = popup.FindChild("main");
    ASSERT_NE(main, nullptr);
    // Comparing the whole list checks the number of children and their order in one go.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < main->ChildCount(); ++i) names.push_back(main->Child(i).Name());
    EXPECT_EQ(names, (std::vector<std::string>{"titleText", "closeButton", "hidden", "muted"}));
    const RectTransform& rect = main->Transform();
    EXPECT_EQ(rect.Pivot(), Vector2(0.5f, 0));
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(0, 10));
    EXPECT_EQ(rect.SizeDelta(), Vector2(600, 400));
    EXPECT_EQ(rect.LocalScale(), Vector2(2, 2));
    EXPECT_EQ(rect.LocalRotationZ(), 90.0f);
    EXPECT_EQ(rect.AnchorMin(), Vector2(0.5f, 0.5f)) << "unset values keep their defaults";

    // The nested template's root takes this node's name and rect values over its own.
    GameObject* close = popup.FindChild("main/closeButton");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->Transform().SizeDelta(), Vector2(80, 80));
    EXPECT_EQ(close->Transform().AnchoredPosition(), Vector2(250, 150));
    ASSERT_NE(close->FindChild("Label"), nullptr);
    ASSERT_NE(close->GetComponent<TestImage>(), nullptr);
    EXPECT_EQ(close->GetComponent<TestImage>()->sprite->name, "blue");

    // Two different switches: "hidden" is an inactive node, while "muted" has a disabled component
    // on its node.
    EXPECT_FALSE(popup.FindChild("main/hidden")->ActiveSelf());
    EXPECT_FALSE(popup.FindChild("main/muted")->GetComponent<TestLabel>()->Enabled());
    EXPECT_EQ(main->GetComponent<TestImage>()->sprite->name, "Coin");
}

TEST_F(ViewTemplateTest, ReferencesByPathResolveToTheNodesAndComponentsTheyName) {
    GameObject& popup = Instantiate("Prefabs/TestPopup");
    auto* view = popup.GetComponent<TestPopup>();
    ASSERT_NE(view, nullptr);
    GameObject* close = popup.FindChild("main/closeButton");
    EXPECT_EQ(view->main.Get(), popup.FindChild("main"));
    // The path leads to a node, and the handle's type then picks the component on it:
    // Handle<TestLabel> takes that node's TestLabel.
    EXPECT_EQ(view->titleText.Get(), popup.FindChild("main/titleText")->GetComponent<TestLabel>());
    EXPECT_EQ(view->closeButton.Get(), close->GetComponent<TestButton>());

    // Paths inside a nested template start at that template's root, wherever it was placed.
    auto* button = close->GetComponent<TestButton>();
    EXPECT_EQ(button->label.Get(), close->FindChild("Label")->GetComponent<TestLabel>());
    EXPECT_EQ(button->icon.Get(), close) << "the empty path is the template root";

    EXPECT_EQ(view->mode, TestMode::Stacked);
    EXPECT_EQ(view->values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(view->offset, Vector2(4, -5));
    // Duration and tint are private in TestPopup, so these two values can only have arrived
    // through the registered setters.
    EXPECT_FLOAT_EQ(view->Duration(), 0.25f);
    // An alpha byte is divided by 255, so 128 becomes about 0.502.
    EXPECT_EQ(view->Tint(), (Color{1, 0, 0, 128.0f / 255.0f}));
    ASSERT_NE(view->background, nullptr);
    EXPECT_EQ(view->background->name, "red");
}

TEST_F(ViewTemplateTest, FieldsAreBoundBeforeAwakeAndOnEnableRun) {
    GameObject& popup = Instantiate("Prefabs/TestPopup");
    auto* view = popup.GetComponent<TestPopup>();
    // "Hello" was copied inside Awake, so the reference and the label's own text were both bound
    // by then. Binding node by node and waking each at once could leave one of them empty.
    EXPECT_EQ(view->titleInAwake, "Hello");
    EXPECT_TRUE(view->closeButtonLabelInAwake) << "a referenced component has its own fields bound too";
    EXPECT_EQ(view->titleInOnEnable, "Hello");
    auto* title = popup.FindChild("main/titleText")->GetComponent<TestLabel>();
    // Exactly one call: building the tree must not wake a component twice.
    EXPECT_EQ(title->awakeCount, 1);
    EXPECT_EQ(title->textInAwake, "Hello");
    EXPECT_EQ(title->color, (Color{0, 1, 0, 1}));

    // An inactive node is bound at once but wakes only when activated.
    GameObject* hidden = popup.FindChild("main/hidden");
    auto* later = hidden->GetComponent<TestLabel>();
    EXPECT_EQ(later->awakeCount, 0);
    EXPECT_EQ(later->text, "Later");
    // Awake runs inside this call; no frame is stepped before the next check.
    hidden->SetActive(true);
    EXPECT_EQ(later->textInAwake, "Later");
}

TEST_F(ViewTemplateTest, ErrorsNameTheTemplateNodeAndFieldAndTheRestStillLoads) {
    // Created before instantiating, since the errors are logged while the tree is built.
    testing::LogCapture log;
    GameObject& broken = Instantiate("Prefabs/Broken");

    // Shared start of the messages, naming the template and the node; each entry below adds the
    // key, component or field at fault.
    const std::string at = "Template 'Prefabs/Broken', node 'Broken': ";
    const char* expected[] = {
        "unknown key 'bogus'",
        "unknown component type 'NoSuchComponent'",
        "component 'TestLabel', field 'text': expects a string, got the number 42",
        "component 'TestLabel', field 'nosuch': unknown field of TestLabel",
        "component 'TestPopup', field 'titleText': no node at path 'missing/node'",
        "component 'TestPopup', field 'closeButton': node 'label' has no component 'TestButton'",
        "component 'TestPopup', field 'duration': expects a number, got the string \"slow\"",
    };
    // A count of exactly 1 also catches an error that is reported twice.
    for (const char* message : expected) EXPECT_EQ(log.Count(LogType::Error, at + message), 1) << message;
    // A template that includes itself would otherwise expand without end. Only the nested content
    // is refused: the node "again" is still created, as the last check shows.
    EXPECT_EQ(log.Count(LogType::Error,
                        "Template 'Prefabs/Broken', node 'Broken/again': nested template "
                        "'Prefabs/Broken' includes itself"),
              1);

    // Everything that was right is there and bound.
    auto* label = broken.GetComponent<TestLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color, (Color{0, 1, 0, 1}));
    // The number 42 was refused, so text keeps its empty default, while the colour on the same
    // component was still bound.
    EXPECT_EQ(label->text, "");
    auto* view = broken.GetComponent<TestPopup>();
    ASSERT_NE(view, nullptr);
    // Queued differs from the default None, so a good field is set although others on the same
    // component failed.
    EXPECT_EQ(view->mode, TestMode::Queued);
    EXPECT_FALSE(view->titleText.IsAlive());
    EXPECT_FLOAT_EQ(view->Duration(), 0.6f) << "a bad value leaves the field as it was";
    // "<null>" rather than "<not awoken>" proves that Awake ran, with the failed reference left
    // empty.
    EXPECT_EQ(view->titleInAwake, "<null>") << "Awake still runs";
    EXPECT_EQ(broken.FindChild("label")->GetComponent<TestLabel>()->text, "ok");
    ASSERT_NE(broken.FindChild("again"), nullptr);
}

TEST_F(ViewTemplateTest, AMissingTemplateOrAGoneParentGivesNullAndAnError) {
    testing::LogCapture log;
    // Goes through the shortcut that loads and builds in one call; a failed load comes back as a
    // handle that is not alive.
    EXPECT_FALSE(Resources::Instantiate("Prefabs/NoSuchView").IsAlive());
    EXPECT_EQ(log.Count(LogType::Error, "Prefabs/NoSuchView.json"), 1);

    GameObject& parent = GameObject::Create("Parent");
    // Taken while the parent still exists. Destroying the parent and stepping a frame then leaves
    // a handle to something gone.
    Handle<GameObject> gone = parent;
    Destroy(&parent);
    m_Host.Step();
    auto source = Resources::LoadTemplate("Prefabs/TestPopup");
    // A dead parent is not the same as no parent: an empty handle builds a root, but a handle
    // whose object is gone is refused, so the view cannot turn up in the wrong place.
    EXPECT_FALSE(source->Instantiate(gone, m_Registry).IsAlive());
    EXPECT_EQ(log.Count(LogType::Error, "the parent to instantiate under is gone"), 1);
}

// Each level is a node built and instantiated by recursion: a hostile file 100,000 levels deep must be
// refused before that, not crash.
TEST_F(ViewTemplateTest, ATemplateNestedDeeperThan256LevelsIsRefusedWithAnError) {
    TempFolder root;
    // Writes the openings first and then as many closings, without recursion: nested(2) gives
    // {"name":"n","children":[{"name":"n","children":[]}]}.
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += R"({"name":"n","children":[)";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text;
    };
    std::filesystem::create_directory(root / "Prefabs");
    // 127 nodes take 254 levels (an object and its children array each); 129 take 258.
    WriteFile(root / "Prefabs/Deep127.json", nested(127));
    WriteFile(root / "Prefabs/Deep129.json", nested(129));
    // 50000 nodes at two levels each make the 100,000 levels named above.
    WriteFile(root / "Prefabs/Deep50000.json", nested(50000));
    Resources::SetRoot(root.Path());
    testing::LogCapture log;
    EXPECT_NE(Resources::LoadTemplate("Prefabs/Deep127"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Deep129"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Deep50000"), nullptr);
    // One error for each of the two refused files.
    EXPECT_EQ(log.Count(LogType::Error, "JSON nested deeper than 256 levels"), 2);
}

TEST_F(ViewTemplateTest, AnInstanceGoesUnderItsParentAndAnInactiveRootStaysAsleep) {
    GameObject& canvas = GameObject::Create("Canvas");
    // Parsed from memory, so no file or root is involved; "inline" is simply the name passed for
    // this template.
    auto source = ViewTemplate::Parse("inline", nlohmann::ordered_json::parse(R"({
        "name": "Sleeper", "active": false,
        "components": [{ "type": "TestLabel", "text": "zzz" }]
    })"));
    ASSERT_NE(source, nullptr);
    // One parsed template serves several instances; building from it must not use it up or tie it
    // to the first tree.
    Handle<GameObject> first = source->Instantiate(canvas, m_Registry);
    Handle<GameObject> second = source->Instantiate(canvas, m_Registry);
    ASSERT_TRUE(first.IsAlive() && second.IsAlive());
    EXPECT_NE(first.Get(), second.Get()) << "each instance is a fresh tree";
    EXPECT_EQ(first.Get()->Parent(), &canvas);
    EXPECT_EQ(canvas.ChildCount(), 2u);
    auto* label = first.Get()->GetComponent<TestLabel>();
    EXPECT_FALSE(first.Get()->ActiveSelf());
    // Zero calls with the text already "zzz" shows that binding does not wait for the node to
    // become active.
    EXPECT_EQ(label->awakeCount, 0);
    EXPECT_EQ(label->text, "zzz");
}

}  // namespace
}  // namespace engine
