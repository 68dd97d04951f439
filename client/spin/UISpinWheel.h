#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "client/spin/UISpinWheelAngel.h"
#include "client/spin/UISpinWheelInfo.h"
#include "client/spin/UIWheelConfigObject.h"
#include "client/spin/WheelSpinMotion.h"
#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The Lucky Spin wheel: builds its slots from the config's slot angle, spins at full speed while the
/// caller waits for the server, then glides onto the answered slot (or a random border). Knows nothing
/// of the server. Main thread only.
class UISpinWheel : public UIBaseComponent {
public:
    static void Register(engine::ComponentRegistry& registry);

    void StartWheelSpin() { motion.Start(); }
    /// Completes once the wheel rests in slot `rewardIndex` and the highlight is over; the state is None.
    engine::Task<void> SelectWheelAngel(int rewardIndex);
    /// Completes once the wheel rests on a random slot border; the state is None.
    engine::Task<void> NetworkEndWheel();

    const std::optional<UISpinWheelInfo>& wheelListInfo() const { return _wheelListInfo; }
    void setWheelListInfo(UISpinWheelInfo info);
    const std::vector<engine::Handle<UISpinWheelAngel>>& wheelAngelList() const { return _wheelAngelList; }
    /// Slots on the wheel: floor(360 / A).
    int SlotCount() const { return static_cast<int>(_wheelAngelList.size()); }
    ObservableValue<WheelState>& CurState() { return motion.CurState; }

    /// Template path of one slot.
    std::string angelTemplate;
    engine::Handle<UIWheelConfigObject> wheelConfigInfo;
    std::optional<UISpinWheelAngelInfo> currentSelectAngelInfo;
    engine::Handle<UISpinWheelAngel> currentSelectAngel;
    WheelSpinMotion motion{kLuckySpinWheelRow};

protected:
    void Start() override;
    void Update() override;

private:
    void BuildSlots();
    void ConfigWheelAngelInfo();
    float SlotAngle() const;
    engine::Task<void> WaitForEnd();

    std::optional<UISpinWheelInfo> _wheelListInfo;
    std::vector<engine::Handle<UISpinWheelAngel>> _wheelAngelList;
    std::mt19937 m_Random{std::random_device{}()};
};

}  // namespace tindra
