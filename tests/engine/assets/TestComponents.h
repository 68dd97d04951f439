/*
 * Small components for the template tests, with a function that registers them under the names and
 * keys that template files use. Between them they cover plain values, an enum, a list, sprites,
 * handles to nodes and to other components, and private values reached through setters. Awake and
 * OnEnable copy what they can see into public members, so a test can tell afterwards whether the
 * fields were bound before those calls ran.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::testing {

/// The folder of the asset fixtures (Resources/ and Addressables/).
inline std::filesystem::path AssetFixtures() {
    // __FILE__ is this header's path as given at build time, so the fixtures folder must stay
    // beside the header and the source tree must be present when the tests run.
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

/// Components shaped like the engine's and a game view's, registered the way real ones are.
class TestLabel : public Component {
public:
    std::string text;
    Color color = Color::White();
    int awakeCount = 0;
    // Copy of text taken inside Awake; it stays empty if binding happens only after waking.
    std::string textInAwake;

protected:
    void Awake() override {
        ++awakeCount;
        textInAwake = text;
    }
};

class TestImage : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
};

class TestButton : public Component {
public:
    // Handles rather than pointers: they can be asked whether their target is still alive.
    Handle<TestLabel> label;
    Handle<GameObject> icon;
};

enum class TestMode { None = 0, Queued = 1, Stacked = 2 };

class TestPopup : public Component {
public:
    Handle<GameObject> main;
    Handle<TestLabel> titleText;
    Handle<TestButton> closeButton;
    TestMode mode = TestMode::None;
    std::vector<int> values;
    Vector2 offset;
    std::shared_ptr<const Sprite> background;

    float Duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    Color Tint() const { return m_Tint; }
    void SetTint(const Color& tint) { m_Tint = tint; }

    // What Awake and OnEnable could see of the bound fields.
    std::string titleInAwake = "<not awoken>";
    bool closeButtonLabelInAwake = false;
    std::string titleInOnEnable = "<not enabled>";

protected:
    void Awake() override {
        // The handle may be empty, as when a template names a missing node, so it is tested before
        // use and "<null>" is recorded. That differs from "<not awoken>", which means Awake never
        // ran.
        TestLabel* title = titleText.Get();
        titleInAwake = title ? title->text : "<null>";
        TestButton* button = closeButton.Get();
        closeButtonLabelInAwake = button != nullptr && button->label.IsAlive();
    }
    void OnEnable() override {
        TestLabel* title = titleText.Get();
        titleInOnEnable = title ? title->text : "<null>";
    }

private:
    // The broken-template test expects this 0.6 to survive a bad "duration" value.
    float m_Duration = 0.6f;
    Color m_Tint = Color::White();
};

// Fields are bound in three ways: by member pointer, by a lambda, and by a setter's member
// pointer. The lambda needs the value type spelled out as Field<float>, since its closure type
// does not name it directly. A new field must be added here before a template can set it.
inline void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Register<TestLabel>("TestLabel")
        .Field("text", &TestLabel::text)
        .Field("color", &TestLabel::color);
    registry.Register<TestImage>("TestImage").Field("sprite", &TestImage::sprite);
    registry.Register<TestButton>("TestButton")
        .Field("label", &TestButton::label)
        .Field("icon", &TestButton::icon);
    registry.Register<TestPopup>("TestPopup")
        .Field("main", &TestPopup::main)
        .Field("titleText", &TestPopup::titleText)
        .Field("closeButton", &TestPopup::closeButton)
        .Field("mode", &TestPopup::mode)
        .Field("values", &TestPopup::values)
        .Field("offset", &TestPopup::offset)
        .Field("background", &TestPopup::background)
        .Field<float>("duration", [](TestPopup& popup, const float& seconds) { popup.SetDuration(seconds); })
        .Field("tint", &TestPopup::SetTint);
}

}  // namespace engine::testing
