#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "client/raffle/RaffleProtocol.h"
#include "client/raffle/UIRaffleWheelItem.h"
#include "client/spin/WheelSpinMotion.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The free-entry wheel: one slot per number of RaffleData's wheel, the raffle row of the wheel family,
/// and lamps that flip every second.
class UIRaffleWheel : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    /// Builds the slots (A = 360 / numbers; slot i at 180 - (A/2 + A i)) and turns the wheel by -A/2.
    /// No numbers: no slots, and the wheel cannot spin.
    void InitUI(RaffleConfig raffleConfig);
    void StartWheelSpin() { motion.Start(); }
    /// Lands on the slot showing `number`; the slot keeps the selected look.
    /// Without such a slot, stops without a result.
    engine::Task<void> Land(int32_t number);
    /// Comes to rest on a random slot border.
    engine::Task<void> NetworkEndWheel();

    int SlotCount() const { return static_cast<int>(wheelItems.size()); }
    float SlotAngle() const {
        return wheelItems.empty() ? 360.0f : 360.0f / static_cast<float>(wheelItems.size());
    }

    std::string itemTemplate;
    engine::Handle<engine::GameObject> lightOffImage;
    engine::Handle<engine::GameObject> lightOnImage;
    engine::Handle<engine::GameObject> slotParent;
    int32_t m_lightStatus = 0;
    float m_lightTime = 0;
    engine::Handle<UIRaffleWheelItem> currentSelectWheelItem;
    int32_t currentSelectWheelItemNumber = 0;
    std::vector<engine::Handle<UIRaffleWheelItem>> wheelItems;
    WheelSpinMotion motion{kRaffleWheelRow};

protected:
    void Update() override;

private:
    engine::GameObject& Disc();
    engine::Task<void> WaitForEnd();

    RaffleConfig m_raffleConfig;
    std::mt19937 m_random{std::random_device{}()};
};

}  // namespace tindra
