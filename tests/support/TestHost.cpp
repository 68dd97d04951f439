#include "tests/support/TestHost.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/input/InputQueue.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine::testing {

TestHost::TestHost(TestHostOptions options) {
    InputQueue::Main().TakeAll();  // nothing left over from an earlier host
    Screen::SetSize(options.width, options.height);
    renderer = CreateRenderer(options.renderer, options.width, options.height);
    if (!renderer) ADD_FAILURE() << "the renderer could not start";
    canvasRenderer.SetRenderer(renderer.get());
}

TestHost::~TestHost() {
    canvasRenderer.SetRenderer(nullptr);
    InputQueue::Main().TakeAll();
}

void TestHost::SetScreenSize(int width, int height) {
    Screen::SetSize(width, height);
}

Canvas& TestHost::CreateCanvas(std::string name, int sortingOrder) {
    GameObject& object = GameObject::Create(std::move(name));
    auto& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    object.AddComponent<CanvasScaler>();
    object.AddComponent<GraphicRaycaster>();
    return canvas;
}

GameObject* TestHost::Find(std::string_view path) {
    return GameObject::Find(path, InactiveObjects::Include);
}

GameObject& TestHost::Require(std::string_view path) {
    GameObject* object = Find(path);
    if (object == nullptr) {
        ADD_FAILURE() << "no object at " << path;
        throw std::runtime_error("no object at " + std::string(path));
    }
    return *object;
}

Vector2 TestHost::ScreenCenter(const GameObject& object) {
    layout.RunLayout();
    return RectTransformUtility::ScreenRect(object).Center();
}

void TestHost::Click(const GameObject& object) {
    ClickAt(ScreenCenter(object));
}

void TestHost::ClickAt(Vector2 screenPoint) {
    Push(PointerEvent{PointerEvent::Kind::Down, screenPoint, 0, true});
    Push(PointerEvent{PointerEvent::Kind::Up, screenPoint, 0, false});
    Step();
}

void TestHost::DragScreen(Vector2 from, Vector2 to, int steps) {
    steps = std::max(steps, 1);
    Push(PointerEvent{PointerEvent::Kind::Down, from, 0, true});
    Step();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Push(PointerEvent{PointerEvent::Kind::Move, LerpUnclamped(from, to, t), 0, true});
        Step();
    }
    Push(PointerEvent{PointerEvent::Kind::Up, to, 0, false});
    Step();
}

void TestHost::DragAcross(const GameObject& object, Vector2 fromFraction, Vector2 toFraction, int steps) {
    layout.RunLayout();
    Rect rect = RectTransformUtility::ScreenRect(object);
    auto at = [&](Vector2 f) { return Vector2{rect.x + rect.width * f.x, rect.y + rect.height * f.y}; };
    DragScreen(at(fromFraction), at(toFraction), steps);
}

void TestHost::Type(std::string_view path, std::string_view text) {
    Click(path);
    Push(TextInputEvent{std::string(text)});
    Step();
}

void TestHost::PressKey(KeyEvent::Key key) {
    Push(KeyEvent{key, true});
    Push(KeyEvent{key, false});
    Step();
}

std::string TestHost::ReadText(std::string_view path) {
    GameObject* object = Find(path);
    if (object == nullptr) return {};
    Text* text = object->GetComponent<Text>();
    if (text == nullptr) text = object->GetComponentInChildren<Text>(InactiveObjects::Include);
    return text != nullptr ? text->GetText() : std::string();
}

void TestHost::Push(InputEvent event) {
    InputQueue::Main().Push(std::move(event));
}

std::shared_ptr<Texture> TestHost::Capture() {
    if (!renderer || renderer->Width() <= 0) return nullptr;
    auto pixels = renderer->ReadPixels();
    if (pixels.size() !=
        static_cast<std::size_t>(renderer->Width()) * static_cast<std::size_t>(renderer->Height())) {
        return nullptr;
    }
    return Texture::FromPixels(renderer->Width(), renderer->Height(), std::move(pixels));
}

Rgba8 TestHost::PixelAt(Vector2 screenPoint) {
    auto frame = Capture();
    if (!frame) return {};
    int x = std::clamp(static_cast<int>(std::floor(screenPoint.x)), 0, frame->Width() - 1);
    int row =
        std::clamp(frame->Height() - 1 - static_cast<int>(std::floor(screenPoint.y)), 0, frame->Height() - 1);
    return frame->At(x, row);
}

bool TestHost::Screenshot(const std::filesystem::path& path) {
    auto frame = Capture();
    return frame != nullptr && SavePng(*frame, path);
}

}  // namespace engine::testing
