#pragma once

#include <array>
#include <memory>

#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// One lamp of the ring around the wheel: switches between its two pictures every `lightDuration`.
class UISpinWheelLight : public UIBaseComponent {
public:
    static void Register(engine::ComponentRegistry& registry);
    /// Turns the lamp on the wheel `lamp` into a ring of 20, 18 degrees apart about its parent's centre,
    /// neighbours in opposite phases.
    static void BuildRing(UISpinWheelLight& lamp);

    int imageIndex = 0;
    engine::Handle<engine::Image> currentImage;
    std::array<std::shared_ptr<const engine::Sprite>, 2> lightImages;
    float lightDuration = 1;
    float spendTime = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowImage();
};

}  // namespace tindra
