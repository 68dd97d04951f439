#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/DamageRegion.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

/// Draws DrawLists (screen pixels, origin bottom-left, y up) into a frame or into a texture. A frame is
/// BeginFrame → Draw… → EndFrame; read-back and off-screen renders happen outside a frame or between
/// draws (the frame's state is restored afterwards). Main thread only.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    /// Starts a frame of width × height pixels cleared to `clear`. A size other than the current one
    /// resizes the frame buffer (or, for a window, sets the logical size it is scaled from).
    virtual void BeginFrame(int width, int height, Color clear) = 0;
    /// Draws the commands in order, alpha-blended, each clipped to its rectangle.
    virtual void Draw(const DrawList& drawList) = 0;
    /// Ends the frame (a window presents it).
    virtual void EndFrame() = 0;
    /// The last frame's pixels, top row first, Width() × Height() of them. Backends run the
    /// before-read hook first, so a frame drawn on demand is drawn now.
    virtual std::vector<Rgba8> ReadPixels() = 0;
    /// True when the frame's pixels stay as drawn until the next frame, so RedrawRegions may update
    /// only what changed.
    virtual bool KeepsFrame() const { return false; }
    /// True once after what the backend shows was lost (a window uncovered or resized): the next frame
    /// must be drawn whole even if nothing changed.
    virtual bool TakeFrameLost() { return false; }
    /// Redraws the kept frame inside `regions` only (each cleared to `clear`, then the list drawn
    /// clipped to it); the other pixels keep what the last frame drew. Only where KeepsFrame().
    virtual void RedrawRegions(const DrawList& drawList, std::span<const PixelRect> regions, Color clear);
    /// Renders `drawList` into `target` (cleared to `clear` first; positions in target pixels, origin
    /// bottom-left) and marks it changed. Its pixels are then the read-back.
    virtual void RenderToTarget(const DrawList& drawList, Texture& target, Color clear) = 0;
    /// The frame size in real pixels; the UI lays out for this size.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    /// The last frame as a PNG file (ReadPixels then SavePng). False and an error log on failure.
    bool SaveFramePng(const std::filesystem::path& path);

    /// Called at the start of every ReadPixels (the canvas renderer draws a pending frame there); empty:
    /// none.
    void SetBeforeRead(std::function<void()> hook) { m_BeforeRead = std::move(hook); }

protected:
    void RunBeforeRead() {
        if (m_BeforeRead) m_BeforeRead();
    }

private:
    std::function<void()> m_BeforeRead;
};

/// Which backend CreateRenderer makes.
enum class RendererKind : std::uint8_t {
    Null,      // no pixels: logic tests
    Software,  // SDL software renderer on an in-memory surface: headless runs, screenshots
    Window,    // SDL window with an accelerated renderer; also pumps SDL input events
};

/// A renderer of the kind with an initial frame size. Null only when the backend cannot start (no display
/// for a window): the error is logged.
std::unique_ptr<IRenderer> CreateRenderer(RendererKind kind, int width, int height);

}  // namespace engine
