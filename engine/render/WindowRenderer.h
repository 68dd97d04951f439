#pragma once

#include <memory>
#include <string>

#include "engine/render/IRenderer.h"

namespace engine {

class FrameLoop;

/// An SDL window with an accelerated, vsynced renderer (SDL's software one if no GPU driver works). It
/// also pumps SDL events into InputQueue::Main() in the frame's Input phase. Width()/Height() are the
/// drawable size in real pixels, which the UI should lay out for; a frame begun at another size is scaled
/// to the window. Main thread only; one window at a time.
class WindowRenderer final : public IRenderer {
public:
    /// A resizable window of about width × height points (phone aspect; 432 × 768 when either is not
    /// positive), shrunk to fit the display. Hooks its event pump into FrameLoop::Current() if a loop is
    /// live (see AttachInput). Null and an error log when no display can be opened.
    static std::unique_ptr<WindowRenderer> Create(int width, int height, const std::string& title = "Tindra");
    ~WindowRenderer() override;

    void BeginFrame(int width, int height, Color clear) override;
    void Draw(const DrawList& drawList) override;
    /// Presents the frame.
    void EndFrame() override;
    /// The frame in progress at drawable size; call it before EndFrame (a presented frame is gone).
    std::vector<Rgba8> ReadPixels() override;
    bool TakeFrameLost() override;
    void RenderToTarget(const DrawList& drawList, Texture& target, Color clear) override;
    int Width() const override;
    int Height() const override;

    /// Pumps SDL events in `loop`'s Input phase from now on (replacing an earlier attachment). The loop
    /// must outlive the renderer or be detached first with DetachInput().
    void AttachInput(FrameLoop& loop);
    void DetachInput();
    /// Polls SDL once now, pushing the events into InputQueue::Main(); the Input phase calls it.
    void PumpEvents();

    struct Impl;
    explicit WindowRenderer(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
