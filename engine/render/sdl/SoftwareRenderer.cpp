// Software backend: SDL_CreateSoftwareRenderer over an in-memory surface.
// Implemented: DrawList geometry (coloured and textured triangles, alpha blending), clip rectangles,
//   lazy texture upload by version, off-screen renders into Textures, read-back, resize on BeginFrame;
//   rectangles as SDL rectangle fills/blits and tinted quads from pre-tinted copies (SDL's fast paths).
// Missing: anti-aliased edges for rotated quads (SDL rasterises triangles without coverage).
// Needs no display: the software renderer runs without SDL's video subsystem.
#include "engine/render/SoftwareRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/sdl/SdlDrawer.h"

namespace engine {

namespace {
// The frame surface's format, which every texture takes too.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_ARGB8888;
}  // namespace

struct SoftwareRenderer::Impl {
    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;
    std::unique_ptr<sdl::SdlDrawer> drawer;

    bool Open(int width, int height) {
        drawer.reset();  // its SDL textures belong to the renderer that is about to go
        renderer.reset();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFrameFormat));
        if (!surface) {
            Debug::LogError(std::string("cannot create the frame surface: ") + SDL_GetError());
            return false;
        }
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) {
            Debug::LogError(std::string("cannot create the software renderer: ") + SDL_GetError());
            return false;
        }
        drawer = std::make_unique<sdl::SdlDrawer>(renderer.get(),
                                                  sdl::SdlDrawer::Options{.preTint = true,
                                                                          .snapRectangles = true,
                                                                          .scaledCopies = true,
                                                                          .textureFormat = kFrameFormat});
        return true;
    }
};

SoftwareRenderer::SoftwareRenderer(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
SoftwareRenderer::~SoftwareRenderer() = default;

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int width, int height) {
    auto impl = std::make_unique<Impl>();
    if (!impl->Open(std::max(width, 1), std::max(height, 1))) return nullptr;
    return std::make_unique<SoftwareRenderer>(std::move(impl));
}

int SoftwareRenderer::Width() const {
    return m_Impl->surface->w;
}

int SoftwareRenderer::Height() const {
    return m_Impl->surface->h;
}

void SoftwareRenderer::BeginFrame(int width, int height, Color clear) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != Width() || height != Height()) {
        const int oldWidth = Width(), oldHeight = Height();
        // Keep drawing at the old size rather than losing the renderer.
        if (!m_Impl->Open(width, height)) {
            ENGINE_ASSERT(m_Impl->Open(oldWidth, oldHeight), "memory for the previous frame size");
        }
    }
    m_Impl->drawer->Clear(clear);
}

void SoftwareRenderer::Draw(const DrawList& drawList) {
    m_Impl->drawer->Draw(drawList, Height());
}

void SoftwareRenderer::EndFrame() {
    SDL_RenderFlush(m_Impl->renderer.get());
    m_Impl->drawer->EndFrame();
}

std::vector<Rgba8> SoftwareRenderer::ReadPixels() {
    RunBeforeRead();
    return m_Impl->drawer->ReadPixels(Width(), Height());
}

void SoftwareRenderer::RedrawRegions(const DrawList& drawList, std::span<const PixelRect> regions,
                                     Color clear) {
    for (const PixelRect& region : regions) {
        m_Impl->drawer->ClearRegion(region, Height(), clear);
        m_Impl->drawer->Draw(drawList, Height(), &region);
    }
    EndFrame();
}

void SoftwareRenderer::RenderToTarget(const DrawList& drawList, Texture& target, Color clear) {
    m_Impl->drawer->RenderToTarget(drawList, target, clear);
}

std::uint64_t SoftwareRenderer::UploadedBytes() const {
    return m_Impl->drawer->Textures().UploadedBytes();
}

std::size_t SoftwareRenderer::CopyBytes() const {
    return m_Impl->drawer->CopyBytes();
}

std::size_t SoftwareRenderer::CachedTextureCount() const {
    return m_Impl->drawer->Textures().Size();
}

}  // namespace engine
