/*
 * PlayAnimation raises m_Run and hands the number to a new Play task. An older task finds its
 * number stale when its delay ends and leaves the loop, so two runs never keep setting pictures
 * side by side.
 */
#include "client/ui/FrameAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Awaitables.h"
#include "engine/scene/GameObject.h"

namespace tindra {

void FrameAnimation::Start() {
    PlayAnimation();
}

void FrameAnimation::PlayAnimation() {
    Owner().SetActive(true);
    if (!m_Image.IsAlive()) m_Image = engine::Handle<engine::Image>(Owner().GetComponent<engine::Image>());
    StartTask(Play(++m_Run));
}

// Owned by this component's scope, so `this` is valid at every resumption.
engine::Task<void> FrameAnimation::Play(unsigned run) {
    std::size_t index = 0;
    while (run == m_Run && !animationSprites.empty()) {
        if (index >= animationSprites.size()) {
            if (!loop) co_return;
            index = 0;
        }
        if (auto* image = m_Image.Get()) image->SetSprite(animationSprites[index]);
        ++index;
        // Seconds become whole milliseconds: 0.03 gives 30, and a negative space counts as 0.
        co_await engine::Delay(static_cast<int>(std::lround(std::max(space, 0.0f) * 1000.0f)));
    }
}

}  // namespace tindra
