/*
 * Builds a wheel from a slot template, turns it, and brings it to rest on a chosen slot or a
 * random border. Init creates the slots and must run before Select, which rejects an index without
 * a slot. Update advances the motion and copies its angle to the transform, while Select and
 * NetworkEndWheel give the motion its stopping place and wait for the End state. Both then set the
 * state back to None.
 */
#include "client/spin/PopupSpinWheel.h"

#include <array>
#include <stdexcept>

#include "client/core/Utility.h"
#include "client/ui/RegisterView.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

namespace tindra {

std::string SpinRewardTypeName(int32_t type) {
    static constexpr std::array<const char*, 7> kNames{"Coin",  "Cash",   "FreeSpin", "Hourly",
                                                       "Daily", "Weekly", "Monthly"};
    // The range check comes before the cast, so a negative type cannot become a huge index: 1
    // gives "Cash", 7 and -1 give an empty name.
    return type >= 0 && type < 7 ? kNames[static_cast<std::size_t>(type)] : "";
}

void PopupSpinAngle::Register(engine::ComponentRegistry& registry) {
    RegisterView<PopupSpinAngle>(registry)
        .Field("angelImageObject", &PopupSpinAngle::angelImageObject)
        .Field("wheelAngelTitle", &PopupSpinAngle::wheelAngelTitle)
        .Field("wheelAngelIcon", &PopupSpinAngle::wheelAngelIcon);
}

void PopupSpinWheel::Register(engine::ComponentRegistry& registry) {
    RegisterView<PopupSpinWheel>(registry)
        .Field("angelTemplate", &PopupSpinWheel::angelTemplate)
        .Field("singleAngle", &PopupSpinWheel::singleAngle)
        .Field("doubleAngle", &PopupSpinWheel::doubleAngle)
        .Field("chooseAngle", &PopupSpinWheel::chooseAngle)
        .Field("atlas", &PopupSpinWheel::atlas);
}

void PopupSpinWheel::Init(const std::vector<SpinItem>& items) {
    // Old slots go before the early return below, so an empty item list leaves a wheel without
    // slots rather than the former ones.
    for (auto& slot : m_Slots)
        if (PopupSpinAngle* old = slot.Get()) engine::Destroy(&old->Owner());
    m_Slots.clear();
    auto slotTemplate = angelTemplate.empty() ? nullptr : engine::Resources::LoadTemplate(angelTemplate);
    if (slotTemplate == nullptr || items.empty()) return;
    const float a = 360.0f / static_cast<float>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::GameObject* created =
            slotTemplate->Instantiate(engine::Handle<engine::GameObject>(&Owner())).Get();
        PopupSpinAngle* slot = created ? created->GetComponent<PopupSpinAngle>() : nullptr;
        if (slot == nullptr) continue;
        slot->ResetRect();
        // Counted from 1: odd slots single, even slots double.
        slot->ConfigAngelImage((i + 1) % 2 == 1 ? singleAngle : doubleAngle);
        // Points at the middle of the slot, going down from 180. With 8 items a is 45: slot 0 gets
        // 157.5, slot 1 gets 112.5 and slot 7 gets -157.5.
        slot->setRotateAngelDegree(180.0f - (a / 2 + a * static_cast<float>(i)));
        const SpinItem& item = items[i];
        UISpinWheelAngelInfo shown;
        shown.title =
            Utility::GetNumberWithDot(item.count, item.type == static_cast<int32_t>(SpinRewardType::Cash));
        shown.valueCount = item.count;
        auto icon = engine::Resources::LoadSprite(
            std::string(atlas).append("/icon_").append(SpinRewardTypeName(item.type)));
        slot->ConfigInfo(shown, icon);
        // The size is taken from the picture, so this follows ConfigInfo and is skipped when no
        // icon was loaded.
        if (engine::Image* image = slot->wheelAngelIcon.Get(); image && icon) image->SetNativeSize();
        m_Slots.emplace_back(slot);
    }
    // The starting angle depends on the slot width. It is written to the transform here because
    // Update does nothing while the state is None.
    motion.SetAngle(motion.InitialAngle(a));
    Owner().Transform().SetLocalRotationZ(motion.Angle());
}

void PopupSpinWheel::Update() {
    WheelState state = motion.CurState.Value();
    if (state == WheelState::None || state == WheelState::End) return;
    motion.Step(static_cast<float>(engine::Time::DeltaTime()));
    Owner().Transform().SetLocalRotationZ(motion.Angle());
}

// Polls the state and leaves it at End; the callers reset it once they have finished with the
// result.
engine::Task<void> PopupSpinWheel::WaitForEnd() {
    ObservableValue<WheelState>* state = &motion.CurState;
    co_await engine::WaitUntil([state] { return state->Value() == WheelState::End; });
}

engine::Task<void> PopupSpinWheel::Select(int index) {
    if (index < 0 || index >= SlotCount()) {
        throw std::out_of_range(std::string("no task wheel slot ").append(std::to_string(index)));
    }
    // Taken before the wait so that the wheel can be checked again afterwards, before its members
    // are touched.
    auto self = engine::Handle<PopupSpinWheel>(this);
    engine::Handle<PopupSpinAngle> slot = m_Slots[static_cast<std::size_t>(index)];
    // The slot's stored angle is the target, and the offset drawn from the slot width varies where
    // inside the slot the wheel stops.
    motion.LandOnSlot(slot.Require().rotateAngelDegree(),
                      WheelSpinMotion::RandomOffset(SlotAngle(), m_Random));
    co_await WaitForEnd();
    self.Require();
    if (engine::Image* image = slot.Require().wheelAngelImageView().Get(); image && chooseAngle)
        image->SetSprite(chooseAngle);
    motion.CurState = WheelState::None;
}

engine::Task<void> PopupSpinWheel::NetworkEndWheel() {
    auto self = engine::Handle<PopupSpinWheel>(this);
    // The distribution needs a lower bound no greater than the upper one. Eight slots draw from 0
    // to 7; without slots the max keeps the range at 0 to 0.
    std::uniform_int_distribution<int> border(0, std::max(SlotCount(), 1) - 1);
    motion.StopAtBorder(SlotAngle(), border(m_Random));
    co_await WaitForEnd();
    self.Require();
    motion.CurState = WheelState::None;
}

}  // namespace tindra
