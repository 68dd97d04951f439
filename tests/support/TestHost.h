#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/InputEvent.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutSystem.h"
#include "tests/support/HeadlessLoop.h"

namespace engine {
class Canvas;
}

namespace engine::testing {

/// How a TestHost starts.
struct TestHostOptions {
    int width = 720;
    int height = 1280;
    /// Null draws nothing (logic tests); Software gives real pixels for screenshots.
    RendererKind renderer = RendererKind::Null;
};

/// A headless engine for UI and game tests: manual clock and frame loop, scene world, tweens, layout,
/// event system, canvas renderer on a null or software renderer, and a screen of the given size. The
/// helpers act the way a player would: clicks and drags are pointer events pushed into the input queue
/// and dispatched by a real frame, so raycast blocking, disabled controls and click guards all apply.
/// Members are torn down in reverse order. One at a time (the engine's singletons).
class TestHost {
public:
    explicit TestHost(TestHostOptions options = {});
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    HeadlessLoop host;
    SceneWorld world{host.loop};
    TweenManager tweens{host.loop};
    LayoutSystem layout{host.loop};
    EventSystem events{host.loop};
    std::unique_ptr<IRenderer> renderer;
    CanvasRenderer canvasRenderer{host.loop, nullptr};

    /// Runs `frames` frames of `seconds` each.
    void Step(int frames = 1, double seconds = HeadlessLoop::kFrame) { host.Step(frames, seconds); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 10000) {
        return host.RunUntil(done, maxFrames);
    }
    /// Changes the screen (and the frame the renderer draws).
    void SetScreenSize(int width, int height);

    /// A root canvas as the game makes them: a canvas scaler on the 720 × 1280 reference with Expand, a
    /// graphic raycaster, the given sorting order.
    Canvas& CreateCanvas(std::string name, int sortingOrder = 0);

    /// The object at "root/child/..." (inactive ones included), or null.
    static GameObject* Find(std::string_view path);
    /// The same, failing the test (and throwing) when missing.
    static GameObject& Require(std::string_view path);

    /// The centre of the object's rectangle on screen, after bringing the layout up to date.
    Vector2 ScreenCenter(const GameObject& object);
    /// Presses and releases at the object's screen centre and runs one frame.
    void Click(const GameObject& object);
    void Click(std::string_view path) { Click(Require(path)); }
    /// Presses and releases at a screen point and runs one frame.
    void ClickAt(Vector2 screenPoint);
    /// Presses at `from`, moves in `steps` frames to `to`, releases; one frame per event.
    void DragScreen(Vector2 from, Vector2 to, int steps = 8);
    /// Drags across the object's rectangle between two points given as fractions of it (0..1 each way).
    void DragAcross(const GameObject& object, Vector2 fromFraction, Vector2 toFraction, int steps = 8);
    /// Focuses the input field at `path` by clicking it, then types `text` and runs a frame.
    void Type(std::string_view path, std::string_view text);
    /// A key going down then up, and a frame.
    void PressKey(KeyEvent::Key key);
    /// The text of the Text on the object (or the first one below it); empty when there is none.
    static std::string ReadText(std::string_view path);
    /// Queues a raw event for the next frame.
    static void Push(InputEvent event);

    /// The last frame's pixels as a texture (all clear with the null renderer; null without a renderer).
    std::shared_ptr<Texture> Capture();
    /// The last frame's pixel at a screen point (origin bottom-left).
    Rgba8 PixelAt(Vector2 screenPoint);
    /// The last frame as a PNG; false with the null renderer or when the file cannot be written.
    bool Screenshot(const std::filesystem::path& path);
};

}  // namespace engine::testing
