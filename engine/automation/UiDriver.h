#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/automation/Actionability.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Vector2.h"

namespace engine {
class GameObject;
class IRenderer;
class LayoutSystem;
class Texture;
}  // namespace engine

namespace engine::automation {

/// The object named by a `/`-separated chain: the last name is the object's own, the names before it
/// name some of its ancestors in that order, gaps allowed ("Popup/button" finds a button anywhere below
/// an object named "Popup"). Several matches: the first in depth-first hierarchy order (roots of the
/// loaded scenes in load order, then the survivors; children in order). Inactive objects and objects
/// marked for destruction are included. Null when nothing matches or the path is empty. Main thread.
GameObject* FindByPath(std::string_view path);

/// True when the object is active in the hierarchy and not marked for destruction; false for null.
bool IsActive(const GameObject* object);

/// The text of the Text on the object, or of the first one below it (inactive included); empty when
/// there is none. The text as set, rich-text tags included.
std::string ReadText(const GameObject& object);

/// Queues a raw input event for the next frame's Input phase.
void Push(InputEvent event);

/// Drives the UI the way a player would: every action is real input events pushed into the input queue
/// and dispatched by real frames, so raycast blocking, disabled controls and click guards all apply.
/// `step` runs one frame (a manual clock in tests, a paced frame in the app) and is false once the loop
/// was asked to quit (a closed window); `layout` brings rectangles
/// up to date before one is read; `renderer` gives the pixels of the last frame (may be null: no
/// screenshots). The three must outlive the driver. Main thread only.
class UiDriver {
public:
    UiDriver(std::function<bool()> step, LayoutSystem& layout, IRenderer* renderer);

    /// Swaps the renderer (null: none).
    void SetRenderer(IRenderer* renderer) { m_Renderer = renderer; }

    /// Runs frames until the object `find` gives is ready for a pointer action (see ActionabilityProbe:
    /// active, an area on screen, still for two frames, interactable, on top at its centre), for at most
    /// `seconds` of unscaled game time. `find` is asked again each frame, as a view may be rebuilt. The
    /// last check: not Ready after the time-out or once the loop stopped. Stillness must be seen, so even
    /// an object that is ready already takes two frames.
    Actionability WaitUntilActionable(const std::function<GameObject*()>& find, double seconds);

    /// The centre of the object's rectangle on screen, after running the layout.
    Vector2 ScreenCenter(const GameObject& object);
    /// Presses and releases at the object's centre, then runs one frame.
    void Click(const GameObject& object);
    /// Presses and releases at a screen point (origin bottom-left), then runs one frame.
    void ClickAt(Vector2 screenPoint);
    /// Presses at `from`, moves to `to` in `steps` move events, releases; one frame per event.
    void DragScreen(Vector2 from, Vector2 to, int steps = 8);
    /// Drags across the object's rectangle between two points given as fractions of it (0 0 the
    /// lower-left corner, 1 1 the upper-right).
    void DragAcross(const GameObject& object, Vector2 fromFraction, Vector2 toFraction, int steps = 8);
    /// Focuses the input field by clicking it, then types `text` and runs a frame. To replace the
    /// field's text use ReplaceText.
    void Type(const GameObject& object, std::string_view text);
    /// Clicks the input field, clears what it holds with key presses, then types `text`.
    void ReplaceText(const GameObject& object, std::string_view text);
    /// A key going down then up, and a frame.
    void PressKey(KeyEvent::Key key);
    /// The platform's back key.
    void PressBack() { PressKey(KeyEvent::Key::Back); }

    /// The last frame's pixels as a texture; null without a renderer or when it has no pixels.
    std::shared_ptr<Texture> Capture() const;
    /// The last frame as a PNG; false without pixels or when the file cannot be written.
    bool Screenshot(const std::filesystem::path& path) const;

private:
    std::function<bool()> m_Step;
    LayoutSystem& m_Layout;
    IRenderer* m_Renderer;
};

}  // namespace engine::automation
