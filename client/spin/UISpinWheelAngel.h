#pragma once

#include <memory>

#include "client/spin/UISpinWheelInfo.h"
#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// One slot of a wheel: hangs from the wheel's centre (pivot at the middle of its top edge) and shows its
/// background, title and icon. The task wheel's slots use it without the award info.
class UISpinWheelAngel : public UIBaseComponent {
public:
    static void Register(engine::ComponentRegistry& registry);

    float rotateAngelDegree() const { return _rotateAngelDegree; }
    void setRotateAngelDegree(float degrees);
    /// Gives the slot `sprite` as background, both rectangles sized to its pixels.
    void ConfigAngelImage(std::shared_ptr<const engine::Sprite> sprite);
    /// Shows `info`: its title and the icon of its kind.
    void ConfigInfo(const UISpinWheelAngelInfo& info, std::shared_ptr<const engine::Sprite> icon);
    engine::Handle<engine::Image> wheelAngelImageView() const { return angelImageObject; }
    /// Scale 1, position 0, pivot at the middle of the top edge (the wheel's centre).
    void ResetRect();

    UISpinWheelAngelInfo wheelAngelInfo;
    engine::Handle<engine::Image> angelImageObject;
    engine::Handle<engine::Text> wheelAngelTitle;
    engine::Handle<engine::Image> wheelAngelIcon;

protected:
    void Awake() override;

private:
    float _rotateAngelDegree = 0;
};

}  // namespace tindra
