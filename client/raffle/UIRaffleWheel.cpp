/*
 * Builds the free-entry wheel, turns it and brings it to rest. InitUI makes the slots and sets the
 * starting angle; once the motion is started, Update steps it frame by frame and copies its angle
 * to the disc. Land and NetworkEndWheel choose where to stop, then wait until those steps bring
 * motion.CurState to End. Both put the state back to None afterwards, which lets the popup start
 * another spin.
 */
#include "client/raffle/UIRaffleWheel.h"

#include "client/raffle/RaffleData.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace tindra {

// Slots are parented to this object and the same object is rotated, so they turn together. Without
// a slotParent the component's own object serves as the disc.
engine::GameObject& UIRaffleWheel::Disc() {
    engine::GameObject* disc = slotParent.Get();
    return disc != nullptr ? *disc : Owner();
}

void UIRaffleWheel::InitUI(RaffleConfig raffleConfig) {
    m_raffleConfig = std::move(raffleConfig);
    // Slots of an earlier call go first, so calling InitUI again does not stack a second set on
    // the disc.
    for (auto& item : wheelItems)
        if (UIRaffleWheelItem* old = item.Get()) engine::Destroy(&old->Owner());
    wheelItems.clear();
    const std::vector<int32_t>& numbers = RaffleData::Instance().raffleWheelConfigs;
    // This return and the one for a missing template leave wheelItems empty, so SlotCount() is 0
    // and the popup keeps its spin button disabled.
    if (numbers.empty()) {
        engine::Debug::LogError("the free-entry wheel has no numbers");
        return;
    }
    auto slotTemplate = itemTemplate.empty() ? nullptr : engine::Resources::LoadTemplate(itemTemplate);
    if (slotTemplate == nullptr) {
        engine::Debug::LogError("free-entry wheel slot template " + itemTemplate + " is missing");
        return;
    }
    // With 8 numbers a is 45: slot 0 stands at 180 - 22.5 = 157.5 degrees, slot 1 at 112.5 and
    // slot 7 at -157.5.
    const float a = 360.0f / static_cast<float>(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        engine::GameObject* created =
            slotTemplate->Instantiate(engine::Handle<engine::GameObject>(&Disc())).Get();
        UIRaffleWheelItem* item = created ? created->GetComponent<UIRaffleWheelItem>() : nullptr;
        if (item == nullptr) continue;
        item->ResetRect();
        item->SetNumber(numbers[i]);
        item->SetRotateAngle(180.0f - (a / 2 + a * static_cast<float>(i)));
        wheelItems.emplace_back(item);
    }
    // The motion owns the angle and the disc only shows it. Update writes nothing while the state
    // is None, so the resting angle has to be applied here.
    motion.SetAngle(motion.InitialAngle(a));
    Disc().Transform().SetLocalRotationZ(motion.Angle());
}

void UIRaffleWheel::Update() {
    m_lightTime += static_cast<float>(engine::Time::DeltaTime());
    // The lamps come before the state check below, so they blink while the wheel rests too.
    if (m_lightTime > 1.0f) {
        m_lightTime = 0;
        m_lightStatus = m_lightStatus == 0 ? 1 : 0;
        if (auto* off = lightOffImage.Get()) off->SetActive(m_lightStatus == 1);
        if (auto* on = lightOnImage.Get()) on->SetActive(m_lightStatus == 0);
    }
    const WheelState state = motion.CurState.Value();
    if (state == WheelState::None || state == WheelState::End) return;
    motion.Step(static_cast<float>(engine::Time::DeltaTime()));
    Disc().Transform().SetLocalRotationZ(motion.Angle());
}

engine::Task<void> UIRaffleWheel::WaitForEnd() {
    ObservableValue<WheelState>* state = &motion.CurState;
    co_await engine::WaitUntil([state] { return state->Value() == WheelState::End; });
}

engine::Task<void> UIRaffleWheel::Land(int32_t number) {
    // The list's size stands for "not found". If two slots show the same number, the first one is
    // taken.
    std::size_t index = wheelItems.size();
    for (std::size_t i = 0; i < wheelItems.size(); ++i)
        if (wheelItems[i].Get() != nullptr && wheelItems[i].Get()->Number() == number) {
            index = i;
            break;
        }
    if (index == wheelItems.size()) {
        // The wheel shows no slot with this number: it comes to rest without one.
        engine::Debug::LogWarning("the free-entry wheel has no slot " + std::to_string(number));
        co_await NetworkEndWheel();
        co_return;
    }
    // The wheel can be destroyed while it turns, so the handle is checked after the wait before
    // members are touched again.
    auto self = engine::Handle<UIRaffleWheel>(this);
    engine::Handle<UIRaffleWheelItem> slot = wheelItems[index];
    currentSelectWheelItem = slot;
    currentSelectWheelItemNumber = number;
    motion.LandOnSlot(slot.Require().RotateAngle(), WheelSpinMotion::RandomOffset(SlotAngle(), m_random));
    co_await WaitForEnd();
    self.Require();
    slot.Require().MarkSelected();
    motion.CurState = WheelState::None;
}

engine::Task<void> UIRaffleWheel::NetworkEndWheel() {
    auto self = engine::Handle<UIRaffleWheel>(this);
    // Both bounds are inclusive: 8 slots give 0 to 7. The max keeps the upper bound from falling
    // below 0 when there are no slots.
    std::uniform_int_distribution<int> border(0, std::max(SlotCount(), 1) - 1);
    motion.StopAtBorder(SlotAngle(), border(m_random));
    co_await WaitForEnd();
    self.Require();
    motion.CurState = WheelState::None;
}

void UIRaffleWheel::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIRaffleWheel>("UIRaffleWheel")
        .Field("itemTemplate", &UIRaffleWheel::itemTemplate)
        .Field("lightOffImage", &UIRaffleWheel::lightOffImage)
        .Field("lightOnImage", &UIRaffleWheel::lightOnImage)
        .Field("slotParent", &UIRaffleWheel::slotParent);
}

}  // namespace tindra
