/*
 * Implements the host as a thin layer over the engine's UiDriver. Pointer, key and capture helpers
 * each build a short-lived driver bound to this host's layout and renderer, and the driver gets
 * its frames by calling back into Step(). The input queue and the screen size are process-wide, so
 * the constructor clears the one and sets the other before it creates the renderer, and the
 * destructor empties the queue again.
 */
#include "tests/support/TestHost.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

#include "engine/automation/UiDriver.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// The UI helpers live in the engine so the script driver acts exactly as the tests do.
automation::UiDriver Driver(TestHost& host) {
    // Step() returns nothing, so the comma operator makes the callback run one frame and then
    // yield true.
    return automation::UiDriver([&host] { return host.Step(), true; }, host.layout, host.renderer.get());
}

}  // namespace

TestHost::TestHost(TestHostOptions options) {
    InputQueue::Main().TakeAll();  // nothing left over from an earlier host
    Screen::SetSize(options.width, options.height);
    renderer = CreateRenderer(options.renderer, options.width, options.height);
    // ADD_FAILURE marks the test failed but does not stop it, so construction carries on with a
    // null renderer.
    if (!renderer) ADD_FAILURE() << "the renderer could not start";
    canvasRenderer.SetRenderer(renderer.get());
}

TestHost::~TestHost() {
    // This body runs before any member is destroyed, so the canvas renderer lets go of the
    // renderer while it still exists.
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
        // The failure is recorded before the throw, so the test still fails if something catches
        // the exception.
        ADD_FAILURE() << "no object at " << path;
        throw std::runtime_error("no object at " + std::string(path));
    }
    return *object;
}

Vector2 TestHost::ScreenCenter(const GameObject& object) {
    return Driver(*this).ScreenCenter(object);
}

void TestHost::Click(const GameObject& object) {
    Driver(*this).Click(object);
}

void TestHost::ClickAt(Vector2 screenPoint) {
    Driver(*this).ClickAt(screenPoint);
}

void TestHost::DragScreen(Vector2 from, Vector2 to, int steps) {
    Driver(*this).DragScreen(from, to, steps);
}

void TestHost::DragAcross(const GameObject& object, Vector2 fromFraction, Vector2 toFraction, int steps) {
    Driver(*this).DragAcross(object, fromFraction, toFraction, steps);
}

void TestHost::Type(std::string_view path, std::string_view text) {
    // Require throws on an unknown path, so no text is typed when the field is missing.
    Driver(*this).Type(Require(path), text);
}

void TestHost::PressKey(KeyEvent::Key key) {
    Driver(*this).PressKey(key);
}

std::string TestHost::ReadText(std::string_view path) {
    GameObject* object = Find(path);
    return object != nullptr ? automation::ReadText(*object) : std::string();
}

void TestHost::Push(InputEvent event) {
    automation::Push(std::move(event));
}

std::shared_ptr<Texture> TestHost::Capture() {
    return Driver(*this).Capture();
}

Rgba8 TestHost::PixelAt(Vector2 screenPoint) {
    auto frame = Capture();
    if (!frame) return {};
    // Screen y counts up from the bottom while rows count down from the top. In a frame 1280 high,
    // y 0 reads row 1279 and y 1279.5 reads row 0. Points off the screen are clamped to the
    // nearest edge pixel.
    int x = std::clamp(static_cast<int>(std::floor(screenPoint.x)), 0, frame->Width() - 1);
    int row =
        std::clamp(frame->Height() - 1 - static_cast<int>(std::floor(screenPoint.y)), 0, frame->Height() - 1);
    return frame->At(x, row);
}

bool TestHost::Screenshot(const std::filesystem::path& path) {
    return Driver(*this).Screenshot(path);
}

}  // namespace engine::testing
