/*
 * Builds the slots once, turns the wheel each frame and brings it to rest on a chosen slot or
 * border. The state in motion ties this together: StartWheelSpin sets it going, Update steps it,
 * and SelectWheelAngel or NetworkEndWheel picks the stopping place, waits for End and puts the
 * state back to None. Slots and prize infos may arrive in either order, as both paths end in
 * ConfigWheelAngelInfo.
 */
#include "client/spin/UISpinWheel.h"

#include <cmath>
#include <stdexcept>

#include "client/ui/RegisterView.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace tindra {

void UISpinWheel::Register(engine::ComponentRegistry& registry) {
    RegisterView<UISpinWheel>(registry)
        .Field("angelTemplate", &UISpinWheel::angelTemplate)
        .Field("wheelConfigInfo", &UISpinWheel::wheelConfigInfo)
        .Field<float>("velocity",
                      [](UISpinWheel& wheel, const float& v) { wheel.motion.velocity = static_cast<int>(v); })
        .Field<float>("SpeedDownTime",
                      [](UISpinWheel& wheel, const float& v) { wheel.motion.SpeedDownTime = v; });
}

float UISpinWheel::SlotAngle() const {
    const UIWheelConfigObject* config = wheelConfigInfo.Get();
    // Without a config the wheel falls back to 45 degrees, which makes 8 slots.
    return config ? config->angelDegree : 45.0f;
}

void UISpinWheel::Start() {
    BuildSlots();
}

void UISpinWheel::BuildSlots() {
    if (!_wheelAngelList.empty()) return;
    const float a = SlotAngle();
    const int n = static_cast<int>(std::floor(360.0f / a));
    auto slotTemplate = angelTemplate.empty() ? nullptr : engine::Resources::LoadTemplate(angelTemplate);
    // Without a template the wheel stays empty, and SelectWheelAngel then refuses every index.
    if (slotTemplate == nullptr) return;
    const UIWheelConfigObject* config = wheelConfigInfo.Get();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* created =
            slotTemplate->Instantiate(engine::Handle<engine::GameObject>(&Owner())).Get();
        UISpinWheelAngel* slot = created ? created->GetComponent<UISpinWheelAngel>() : nullptr;
        if (slot == nullptr) continue;
        // The template's own rectangle is applied after the slot woke.
        slot->ResetRect();
        if (config && !config->angelImages.empty())
            slot->ConfigAngelImage(
                config->angelImages[static_cast<std::size_t>(i) % config->angelImages.size()]);
        // Turns the slot to the middle of its sector. At 45 degrees slot 0 gets 157.5, slot 1 gets
        // 112.5 and slot 7 gets -157.5.
        slot->setRotateAngelDegree(180.0f - (a / 2 + a * static_cast<float>(i)));
        _wheelAngelList.emplace_back(slot);
    }
    // Applies infos that were set before the slots existed.
    ConfigWheelAngelInfo();
    motion.SetAngle(motion.InitialAngle(a));
    Owner().Transform().SetLocalRotationZ(motion.Angle());
}

void UISpinWheel::setWheelListInfo(UISpinWheelInfo info) {
    _wheelListInfo = std::move(info);
    ConfigWheelAngelInfo();
}

void UISpinWheel::ConfigWheelAngelInfo() {
    if (_wheelAngelList.empty() || !_wheelListInfo) return;
    const UIWheelConfigObject* config = wheelConfigInfo.Get();
    const auto& infos = _wheelListInfo->angleListInfo;
    // Stops at the shorter list, so surplus slots keep what they show and surplus infos are
    // ignored.
    for (std::size_t i = 0; i < _wheelAngelList.size() && i < infos.size(); ++i) {
        if (UISpinWheelAngel* slot = _wheelAngelList[i].Get())
            slot->ConfigInfo(infos[i], config ? config->GetAngelIconImageWithType(infos[i].type) : nullptr);
    }
}

void UISpinWheel::Update() {
    WheelState state = motion.CurState.Value();
    if (state == WheelState::None || state == WheelState::End) return;
    motion.Step(static_cast<float>(engine::Time::DeltaTime()));
    Owner().Transform().SetLocalRotationZ(motion.Angle());
}

engine::Task<void> UISpinWheel::WaitForEnd() {
    ObservableValue<WheelState>* state = &motion.CurState;
    co_await engine::WaitUntil([state] { return state->Value() == WheelState::End; });
}

engine::Task<void> UISpinWheel::SelectWheelAngel(int rewardIndex) {
    // Checked before the motion is touched, so a refused index leaves the wheel in the state it
    // was in.
    if (rewardIndex < 0 || rewardIndex >= SlotCount() || !_wheelListInfo ||
        static_cast<int>(_wheelListInfo->angleListInfo.size()) < SlotCount()) {
        throw std::out_of_range(std::string("no wheel slot ")
                                    .append(std::to_string(rewardIndex))
                                    .append(" of ")
                                    .append(std::to_string(SlotCount())));
    }
    auto self = engine::Handle<UISpinWheel>(this);
    UISpinWheelAngel* slot = _wheelAngelList[static_cast<std::size_t>(rewardIndex)].Get();
    currentSelectAngel = _wheelAngelList[static_cast<std::size_t>(rewardIndex)];
    // Copied before the landing, so the result stays the prize shown when the slot was chosen,
    // even if new infos reach the slots later.
    currentSelectAngelInfo = slot->wheelAngelInfo;
    motion.LandOnSlot(slot->rotateAngelDegree(), WheelSpinMotion::RandomOffset(SlotAngle(), m_Random));
    co_await WaitForEnd();
    self.Require();
    if (UIWheelConfigObject* config = wheelConfigInfo.Get()) {
        co_await config->SelectMethod(slot->wheelAngelImageView());
        self.Require();
    }
    // Set only after the highlight, so the state stays End while the highlight plays.
    motion.CurState = WheelState::None;
}

engine::Task<void> UISpinWheel::NetworkEndWheel() {
    auto self = engine::Handle<UISpinWheel>(this);
    // At least 1, because the distribution needs a lower bound no greater than its upper one.
    // Eight slots give borders 0 to 7, an empty wheel gives 0.
    int n = std::max(SlotCount(), 1);
    std::uniform_int_distribution<int> border(0, n - 1);
    motion.StopAtBorder(SlotAngle(), border(m_Random));
    co_await WaitForEnd();
    self.Require();
    motion.CurState = WheelState::None;
}

}  // namespace tindra
