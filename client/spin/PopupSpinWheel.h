#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "client/spin/UISpinWheelAngel.h"
#include "client/spin/WheelServerProtocol.h"
#include "client/spin/WheelSpinMotion.h"
#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// A slot of the task reward wheel: the Lucky Spin slot without an award info.
class PopupSpinAngle : public UISpinWheelAngel {
public:
    static void Register(engine::ComponentRegistry& registry);
};

/// The task reward wheel: one slot per item (A = 360 / items), half the Lucky Spin wheel's speed, no
/// initial turn; the slot it stops on keeps the chosen background.
class PopupSpinWheel : public UIBaseComponent {
public:
    static void Register(engine::ComponentRegistry& registry);

    /// Builds one slot per item: the amount (cash with decimals) and the item kind's icon.
    void Init(const std::vector<SpinItem>& items);
    void StartWheelSpin() { motion.Start(); }
    /// Completes once the wheel rests in slot `index` (from 0), which then shows `chooseAngle`.
    engine::Task<void> Select(int index);
    /// Completes once the wheel rests on a random slot border.
    engine::Task<void> NetworkEndWheel();
    int SlotCount() const { return static_cast<int>(m_Slots.size()); }
    float SlotAngle() const { return m_Slots.empty() ? 360.0f : 360.0f / static_cast<float>(m_Slots.size()); }
    const std::vector<engine::Handle<PopupSpinAngle>>& Slots() const { return m_Slots; }

    std::string angelTemplate;
    std::shared_ptr<const engine::Sprite> singleAngle;
    std::shared_ptr<const engine::Sprite> doubleAngle;
    std::shared_ptr<const engine::Sprite> chooseAngle;
    /// Atlas of the "icon_" + kind pictures.
    std::string atlas = "Textures/_Atlas/Rewards";
    WheelSpinMotion motion{kTaskSpinWheelRow};

protected:
    void Update() override;

private:
    engine::Task<void> WaitForEnd();

    std::vector<engine::Handle<PopupSpinAngle>> m_Slots;
    std::mt19937 m_Random{std::random_device{}()};
};

/// The name of a task reward kind as its icon is named ("Cash", "Hourly"); empty for other values.
std::string SpinRewardTypeName(int32_t type);

}  // namespace tindra
