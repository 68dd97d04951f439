#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace tindra {

/// Drives the start-up scene: hooks the blocking overlay to the request channel (once per process), waits
/// for the loading page to finish, announces a re-login on every start but the first, then loads the main
/// scene. Lives on the "Splash" scene next to the loading page; runs once when the scene starts. Main
/// thread only.
class GameStarter : public engine::Component {
public:
    /// True until the sequence first reaches the main scene in this process.
    static bool FirstIn() { return firstIn; }

protected:
    void Start() override;

private:
    engine::Task<void> RunAsync();
    static void SubscribeBlockOverlay();

    static inline bool firstIn = true;
};

}  // namespace tindra
