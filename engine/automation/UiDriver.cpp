/*
 * Finds scene objects by path and acts on them through queued input events. Pushing an event only
 * queues it; the actions then call m_Step to run a frame that can handle it. Methods that aim at
 * an object run the layout before reading its rectangle, so the point matches the current
 * hierarchy. The click, drag and typing methods do not test readiness themselves:
 * WaitUntilActionable does that, and a caller uses it first when the object may still be moving or
 * covered.
 */
#include "engine/automation/UiDriver.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputQueue.h"
#include "engine/render/IRenderer.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace engine::automation {
namespace {

// Empty names are dropped, so "/Popup//button/" gives "Popup" and "button". The views point into
// the caller's text, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        if (!name.empty()) names.push_back(name);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return names;
}

// The ancestors, nearest last, must contain the leading names in order (gaps allowed).
bool AncestorsMatch(const GameObject& object, const std::vector<std::string_view>& names) {
    // Needs at least one name, or the subtraction would wrap; FindByPath returns early on an empty
    // list.
    std::size_t wanted = names.size() - 1;  // index one past the next name to find, walking upwards
    for (const GameObject* up = object.Parent(); up != nullptr && wanted > 0; up = up->Parent()) {
        // Taking the nearest match is enough, since it leaves the most ancestors for the remaining
        // names. For "A/B/c" with c under X under B under A, wanted starts at 2, X leaves it, B
        // makes it 1 and A makes it 0.
        if (up->Name() == names[wanted - 1]) --wanted;
    }
    return wanted == 0;
}

// Tests the object before its children, which gives the depth-first order. A name match with the
// wrong ancestors does not end the search below it.
GameObject* Search(GameObject& object, const std::vector<std::string_view>& names) {
    if (object.Name() == names.back() && AncestorsMatch(object, names)) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (GameObject* found = Search(object.Child(i), names)) return found;
    }
    return nullptr;
}

// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx). "é" is C3 A9: C3 counts, A9
// does not, so the result is 1.
std::size_t CodePointCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

GameObject* FindByPath(std::string_view path) {
    std::vector<std::string_view> names = SplitPath(path);
    SceneWorld* world = SceneWorld::Current();
    if (names.empty() || world == nullptr) return nullptr;
    GameObject* found = nullptr;
    world->ForEachRoot([&](GameObject& root) {
        // The walk over the roots goes on after a match, so this test keeps the first one and
        // spares the later searches.
        if (found == nullptr) found = Search(root, names);
    });
    return found;
}

bool IsActive(const GameObject* object) {
    return object != nullptr && object->ActiveInHierarchy() && !object->IsMarkedForDestroy();
}

std::string ReadText(const GameObject& object) {
    Text* text = object.GetComponent<Text>();
    if (text == nullptr) text = object.GetComponentInChildren<Text>(InactiveObjects::Include);
    return text != nullptr ? text->GetText() : std::string();
}

void Push(InputEvent event) {
    InputQueue::Main().Push(std::move(event));
}

UiDriver::UiDriver(std::function<bool()> step, LayoutSystem& layout, IRenderer* renderer)
    : m_Step(std::move(step)), m_Layout(layout), m_Renderer(renderer) {}

Actionability UiDriver::WaitUntilActionable(const std::function<GameObject*()>& find, double seconds) {
    const double end = Time::UnscaledTime() + seconds;
    ActionabilityProbe probe;
    for (;;) {
        m_Layout.RunLayout();
        Actionability result = probe.Check(find());
        // The check comes before the time test, so even a wait of 0 seconds reports a real result.
        // The small margin keeps rounding in the summed frame times from costing an extra frame.
        // When the step returns false, the result is the one from before that step.
        if (result.Ready() || Time::UnscaledTime() + 1e-9 >= end || !m_Step()) return result;
    }
}

Vector2 UiDriver::ScreenCenter(const GameObject& object) {
    m_Layout.RunLayout();
    return RectTransformUtility::ScreenRect(object).Center();
}

void UiDriver::Click(const GameObject& object) {
    ClickAt(ScreenCenter(object));
}

void UiDriver::ClickAt(Vector2 screenPoint) {
    // Both events are queued before the step, so press and release belong to the same frame.
    Push(PointerEvent{PointerEvent::Kind::Down, screenPoint, 0, true});
    Push(PointerEvent{PointerEvent::Kind::Up, screenPoint, 0, false});
    m_Step();
}

void UiDriver::DragScreen(Vector2 from, Vector2 to, int steps) {
    // At least one move is needed, as steps is a divisor below. With 4 steps from x 0 to x 100 the
    // moves land at 25, 50, 75 and 100, and the press and release bring the total to 6 frames.
    steps = std::max(steps, 1);
    Push(PointerEvent{PointerEvent::Kind::Down, from, 0, true});
    m_Step();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Push(PointerEvent{PointerEvent::Kind::Move, LerpUnclamped(from, to, t), 0, true});
        m_Step();
    }
    Push(PointerEvent{PointerEvent::Kind::Up, to, 0, false});
    m_Step();
}

void UiDriver::DragAcross(const GameObject& object, Vector2 fromFraction, Vector2 toFraction, int steps) {
    m_Layout.RunLayout();
    Rect rect = RectTransformUtility::ScreenRect(object);
    // With x 100 and width 200, a fraction of 0.25 gives 150. The rectangle is read once, so the
    // points do not follow an object that moves during the drag.
    auto at = [&](Vector2 f) { return Vector2{rect.x + rect.width * f.x, rect.y + rect.height * f.y}; };
    DragScreen(at(fromFraction), at(toFraction), steps);
}

void UiDriver::Type(const GameObject& object, std::string_view text) {
    // The click runs its own frame, so the press is handled before the text is queued.
    Click(object);
    Push(TextInputEvent{std::string(text)});
    m_Step();
}

void UiDriver::ReplaceText(const GameObject& object, std::string_view text) {
    Click(object);
    auto* field = object.GetComponent<InputField>();
    if (field == nullptr) field = object.GetComponentInChildren<InputField>(InactiveObjects::Include);
    if (field != nullptr) {
        Push(KeyEvent{KeyEvent::Key::End, true});
        Push(KeyEvent{KeyEvent::Key::End, false});
        // One Backspace per code point rather than per byte: "né" takes 2 presses for its 3 bytes.
        // End goes first because Backspace deletes to the left of the caret. The keys and the new
        // text share one frame, so their order in the queue matters.
        for (std::size_t i = CodePointCount(field->GetText()); i > 0; --i) {
            Push(KeyEvent{KeyEvent::Key::Backspace, true});
            Push(KeyEvent{KeyEvent::Key::Backspace, false});
        }
    }
    Push(TextInputEvent{std::string(text)});
    m_Step();
}

void UiDriver::PressKey(KeyEvent::Key key) {
    Push(KeyEvent{key, true});
    Push(KeyEvent{key, false});
    m_Step();
}

std::shared_ptr<Texture> UiDriver::Capture() const {
    if (m_Renderer == nullptr || m_Renderer->Width() <= 0) return nullptr;
    auto pixels = m_Renderer->ReadPixels();
    // A read that returns a different number of pixels, such as none, gives null instead of a
    // malformed texture. The casts widen before multiplying, so the product is not computed in
    // int.
    if (pixels.size() !=
        static_cast<std::size_t>(m_Renderer->Width()) * static_cast<std::size_t>(m_Renderer->Height())) {
        return nullptr;
    }
    return Texture::FromPixels(m_Renderer->Width(), m_Renderer->Height(), std::move(pixels));
}

bool UiDriver::Screenshot(const std::filesystem::path& path) const {
    auto frame = Capture();
    return frame != nullptr && SavePng(*frame, path);
}

}  // namespace engine::automation
