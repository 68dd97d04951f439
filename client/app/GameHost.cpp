/*
 * Drives the game one frame at a time, in a window or headless. The constructor picks the
 * renderer, sizes the screen from it and gives the UI driver a callback to Frame, so automation
 * advances the same loop. Frame and FinalFrame both go through RunFrame, which records the
 * statistics and notes a quit; only Frame then waits for the next frame's time.
 */
#include "client/app/GameHost.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/Screen.h"

namespace tindra::app {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

}  // namespace

GameHost::GameHost(bool window) {
    // The queue is reached through a static call and can outlive a host, so leftover input is
    // dropped here and again in the destructor.
    engine::InputQueue::Main().TakeAll();
    loop.SetTargetFrameRate(60);
    if (window) {
        renderer = engine::CreateRenderer(engine::RendererKind::Window, kWidth, kHeight);
        if (renderer) {
            m_Window = true;
        } else {
            engine::Debug::LogWarning("no window could be opened; running headless");
        }
    }
    if (!renderer) {
        // The software renderer draws into memory; SDL must not try to reach a display for it.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        renderer = engine::CreateRenderer(engine::RendererKind::Software, kWidth, kHeight);
    }
    if (!renderer) engine::Debug::LogError("no renderer could be started; frames are not drawn");
    // Without a renderer, or with one that reports no size, the screen falls back to 720 x 1280.
    const bool sized = renderer && renderer->Width() > 0 && renderer->Height() > 0;
    engine::Screen::SetSize(sized ? renderer->Width() : kWidth, sized ? renderer->Height() : kHeight);
    canvasRenderer.SetRenderer(renderer.get());
    m_Driver = std::make_unique<engine::automation::UiDriver>([this] { return Frame(); }, layout,
                                                              m_Window ? nullptr : renderer.get());
}

GameHost::~GameHost() {
    // Detached so that the canvas renderer does not keep a pointer to a renderer that goes away
    // with this host.
    canvasRenderer.SetRenderer(nullptr);
    engine::InputQueue::Main().TakeAll();
}

bool GameHost::Frame() {
    const double start = RunFrame();
    // Measured from the frame's start, so the time its work took shortens the sleep.
    if (!m_QuitRequested) clock.SleepUntil(start + kFrame);
    return !m_QuitRequested;
}

void GameHost::FinalFrame() {
    RunFrame();
}

double GameHost::RunFrame() {
    const double start = clock.Now();
    // The lambda below sets this and, by returning true, stops the loop after one frame.
    bool finished = false;
    m_Stats.BeginFrame();
    // Run() returns before asking `stop` only when the frame called Quit().
    loop.Run([&finished] { return finished = true; });
    m_Stats.EndFrame(canvasRenderer.RedrawnPixels());
    if (!finished) m_QuitRequested = true;
    return start;
}

bool GameHost::Screenshot(const std::filesystem::path& path) {
    if (!m_Window) return m_Driver->Screenshot(path);
    // With a window the driver was given no renderer, so the last frame is replayed into a
    // software renderer, which is created on first use and kept.
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (!m_Capture) m_Capture = engine::CreateRenderer(engine::RendererKind::Software, width, height);
    if (!m_Capture) return false;
    canvasRenderer.DrawPending();
    m_Capture->BeginFrame(width, height, canvasRenderer.ClearColor());
    m_Capture->Draw(canvasRenderer.LastFrame());
    m_Capture->EndFrame();
    return m_Capture->SaveFramePng(path);
}

}  // namespace tindra::app
