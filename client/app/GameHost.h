#pragma once

#include <filesystem>
#include <memory>

#include "client/app/FrameStats.h"
#include "client/app/PacedClock.h"
#include "engine/automation/UiDriver.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/SceneWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutSystem.h"

namespace tindra::app {

/// The engine as the game runs it: a frame loop on a paced clock (frames of 1/60 s of game time), the
/// scene world, tweens, layout, the event system and the canvas renderer on a window (which also pumps
/// SDL input) or, headless, on the software renderer. Members are torn down in reverse order. One per
/// process, on the main thread.
class GameHost {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    /// A window when `window` is true and one can be opened (else headless, with a warning); the screen
    /// starts at the 720 × 1280 reference or the window's drawable size.
    explicit GameHost(bool window);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// Runs one frame and waits out its 1/60 s. False when the frame asked the loop to quit (the window
    /// was closed).
    bool Frame();
    /// Runs one last frame on the way out (it flushes the log files) without waiting out its 1/60 s.
    void FinalFrame();
    /// The window was closed (a frame asked the loop to quit).
    bool QuitRequested() const { return m_QuitRequested; }
    /// Game time since start, in seconds.
    double Now() const { return clock.Now(); }
    bool HasWindow() const { return m_Window; }
    /// Acts on the UI through real input events; each of its frames is a Frame().
    engine::automation::UiDriver& Driver() { return *m_Driver; }
    /// Figures of every frame run so far (for --stats).
    const FrameStats& Stats() const { return m_Stats; }
    /// Saves the last frame as a PNG (a window's presented frame is drawn again off-screen for it).
    bool Screenshot(const std::filesystem::path& path);

    PacedClock clock;
    engine::FrameLoop loop{clock};
    engine::SceneWorld world{loop};
    engine::TweenManager tweens{loop};
    engine::LayoutSystem layout{loop};
    engine::EventSystem events{loop};
    std::unique_ptr<engine::IRenderer> renderer;
    engine::CanvasRenderer canvasRenderer{loop, nullptr};

private:
    bool m_Window = false;
    bool m_QuitRequested = false;

    /// Runs one frame; its start on the clock.
    double RunFrame();
    FrameStats m_Stats;
    std::unique_ptr<engine::IRenderer> m_Capture;  // off-screen copy of a window's frames
    std::unique_ptr<engine::automation::UiDriver> m_Driver;
};

}  // namespace tindra::app
