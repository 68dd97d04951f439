#pragma once

#include "engine/render/IRenderer.h"

namespace engine {

/// A renderer that draws nothing, for logic tests and servers of the UI. It keeps the frame size and counts
/// what it was given, so tests can check that a frame was produced. Main thread only.
class NullRenderer final : public IRenderer {
public:
    NullRenderer(int width, int height);

    void BeginFrame(int width, int height, Color clear) override;
    void Draw(const DrawList& drawList) override;
    void EndFrame() override;
    /// A cleared (all-zero) buffer of Width() × Height() pixels.
    std::vector<Rgba8> ReadPixels() override;
    /// Clears the target to `clear` and marks it changed; draws nothing on it.
    void RenderToTarget(const DrawList& drawList, Texture& target, Color clear) override;
    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }

    /// Frames ended and draw commands received since creation.
    int FrameCount() const { return m_Frames; }
    std::size_t CommandCount() const { return m_Commands; }

private:
    int m_Width;
    int m_Height;
    int m_Frames = 0;
    std::size_t m_Commands = 0;
};

}  // namespace engine
