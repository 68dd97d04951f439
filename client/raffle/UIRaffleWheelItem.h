#pragma once

#include <cstdint>
#include <memory>

#include "engine/Forward.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// One slot of the free-entry wheel: a number of tickets on a wedge coloured by the number (the nine,
/// other odd numbers, even numbers); the landed slot keeps the selected wedge.
class UIRaffleWheelItem : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    /// Scale 1, position 0, pivot at the top middle (the wheel's centre).
    void ResetRect();
    void SetNumber(int32_t number);
    int32_t Number() const { return m_number; }
    void SetRotateAngle(float degrees);
    float RotateAngle() const { return m_rotateAngle; }
    void MarkSelected();

    std::shared_ptr<const engine::Sprite> itemSprite1357;
    std::shared_ptr<const engine::Sprite> itemSprite2468;
    std::shared_ptr<const engine::Sprite> itemSprite9;
    std::shared_ptr<const engine::Sprite> itemSelectSprite;
    engine::Handle<engine::Text> numberText;
    engine::Handle<engine::Image> wheelItemIcon;

protected:
    void Awake() override { ResetRect(); }

private:
    int32_t m_number = 0;
    float m_rotateAngle = 0;
};

}  // namespace tindra
