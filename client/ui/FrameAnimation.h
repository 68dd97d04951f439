#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"

namespace tindra {

/// Plays a sprite sequence on the image of its object, one picture every `space` seconds of game time,
/// from the moment it starts. Without `loop` it stops on the last picture. Main thread only; the player
/// lives in the component's scope, so it ends with the object.
class FrameAnimation : public engine::Component {
public:
    /// The pictures, in play order.
    std::vector<std::shared_ptr<const engine::Sprite>> animationSprites;
    /// Seconds between pictures.
    float space = 0.03f;
    bool loop = true;

    /// Activates the object and plays from the first picture, replacing a run already going.
    void PlayAnimation();
    /// Number of pictures.
    int AnimationAmount() const { return static_cast<int>(animationSprites.size()); }

protected:
    void Start() override;

private:
    engine::Task<void> Play(unsigned run);

    engine::Handle<engine::Image> m_Image;
    unsigned m_Run = 0;
};

}  // namespace tindra
