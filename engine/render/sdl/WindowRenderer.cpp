// Window backend: an SDL window with SDL_CreateRenderer (accelerated + vsync, software as fallback).
// Implemented: DrawList geometry, clip rectangles, lazy texture upload, off-screen renders into Textures
//   with the frame's renderer state restored, read-back before present, logical size when a frame is
//   begun at other than the drawable size, high-DPI drawable size, event pump in the Input phase.
// Missing: more than one window; read-back after present; multi-touch gestures.
#include "engine/render/WindowRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/render/sdl/SdlDrawer.h"

namespace engine {

namespace {
constexpr int kDefaultWidth = 432;
constexpr int kDefaultHeight = 768;

// Shrinks the requested size, keeping its aspect, until it fits 90 % of the display's usable area.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    double scale = std::min({1.0, usable.w * 0.9 / width, usable.h * 0.9 / height});
    width = std::max(1, static_cast<int>(std::lround(width * scale)));
    height = std::max(1, static_cast<int>(std::lround(height * scale)));
}
}  // namespace

struct WindowRenderer::Impl {
    bool videoAcquired = false;
    sdl::WindowPtr window;
    sdl::RendererPtr renderer;
    std::unique_ptr<sdl::SdlDrawer> drawer;
    std::unique_ptr<sdl::SdlEventPump> pump;
    FrameLoop* loop = nullptr;
    std::uint64_t inputCallback = 0;
    int frameHeight = 0;

    ~Impl() {
        if (loop && FrameLoop::Current() == loop) loop->RemovePhaseCallback(inputCallback);
        pump.reset();
        drawer.reset();
        renderer.reset();
        window.reset();
        if (videoAcquired) sdl::ReleaseVideo();
    }
};

WindowRenderer::WindowRenderer(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
WindowRenderer::~WindowRenderer() = default;

std::unique_ptr<WindowRenderer> WindowRenderer::Create(int width, int height, const std::string& title) {
    auto impl = std::make_unique<Impl>();
    if (!(impl->videoAcquired = sdl::AcquireVideo())) return nullptr;
    if (width <= 0 || height <= 0) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    FitToDisplay(width, height);
    impl->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!impl->window) {
        Debug::LogError(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    impl->renderer.reset(SDL_CreateRenderer(
        impl->window.get(), -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
    if (!impl->renderer) {
        Debug::LogWarning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!impl->renderer) {
        Debug::LogError(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    impl->drawer = std::make_unique<sdl::SdlDrawer>(impl->renderer.get(), sdl::SdlDrawer::Options{});
    impl->pump = std::make_unique<sdl::SdlEventPump>(impl->window.get(), impl->renderer.get());
    auto result = std::make_unique<WindowRenderer>(std::move(impl));
    result->m_Impl->frameHeight = result->Height();
    if (FrameLoop* loop = FrameLoop::Current()) result->AttachInput(*loop);
    return result;
}

int WindowRenderer::Width() const {
    int width = 1, height = 1;
    SDL_GetRendererOutputSize(m_Impl->renderer.get(), &width, &height);
    return width;
}

int WindowRenderer::Height() const {
    int width = 1, height = 1;
    SDL_GetRendererOutputSize(m_Impl->renderer.get(), &width, &height);
    return height;
}

void WindowRenderer::BeginFrame(int width, int height, Color clear) {
    SDL_Renderer* renderer = m_Impl->renderer.get();
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A frame laid out for another size is scaled (letterboxed) to the window by SDL's logical size.
    if (width == Width() && height == Height()) {
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    } else {
        SDL_RenderSetLogicalSize(renderer, width, height);
    }
    m_Impl->frameHeight = height;
    m_Impl->drawer->Clear(clear);
}

void WindowRenderer::Draw(const DrawList& drawList) {
    m_Impl->drawer->Draw(drawList, m_Impl->frameHeight);
}

void WindowRenderer::EndFrame() {
    SDL_RenderPresent(m_Impl->renderer.get());
    m_Impl->drawer->EndFrame();
}

std::vector<Rgba8> WindowRenderer::ReadPixels() {
    RunBeforeRead();
    SDL_Renderer* renderer = m_Impl->renderer.get();
    int logicalWidth = 0, logicalHeight = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    // Read the drawable at full resolution, then put the frame's scaling back.
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    auto pixels = m_Impl->drawer->ReadPixels(Width(), Height());
    if (logicalWidth > 0) SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
    return pixels;
}

bool WindowRenderer::TakeFrameLost() {
    return m_Impl->pump->TakeExposed();
}

void WindowRenderer::RenderToTarget(const DrawList& drawList, Texture& target, Color clear) {
    m_Impl->drawer->RenderToTarget(drawList, target, clear);
}

void WindowRenderer::AttachInput(FrameLoop& loop) {
    DetachInput();
    m_Impl->loop = &loop;
    m_Impl->inputCallback = loop.AddPhaseCallback(FramePhase::Input, [this] { PumpEvents(); });
}

void WindowRenderer::DetachInput() {
    if (m_Impl->loop && FrameLoop::Current() == m_Impl->loop)
        m_Impl->loop->RemovePhaseCallback(m_Impl->inputCallback);
    m_Impl->loop = nullptr;
}

void WindowRenderer::PumpEvents() {
    m_Impl->pump->Pump(InputQueue::Main());
}

}  // namespace engine
