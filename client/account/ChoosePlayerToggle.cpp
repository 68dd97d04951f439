/*
 * Switches the sprites and text colours of an account entry as the Toggle on the same object
 * changes. Awake subscribes to the toggle and applies its present state, later changes arrive
 * through the subscription, and both routes end in Refresh. Child nodes are looked up by name on
 * each refresh, so nothing is cached that could go stale.
 */
#include "client/account/ChoosePlayerToggle.h"

#include <string_view>

#include "client/ui/UIUtility.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace tindra {

namespace {

// A missing child or a child without an Image is skipped silently, so a layout may leave some of
// them out.
void SetBackground(engine::GameObject& root, std::string_view child,
                   const std::shared_ptr<const engine::Sprite>& sprite) {
    engine::GameObject* node = UIUtility::FindDescendant(root, child);
    if (node == nullptr) return;
    if (auto* image = node->GetComponent<engine::Image>()) image->SetSprite(sprite);
}

void SetTextColor(engine::GameObject& root, std::string_view child, engine::Color color) {
    engine::GameObject* node = UIUtility::FindDescendant(root, child);
    if (node == nullptr) return;
    if (auto* text = node->GetComponent<engine::Text>()) text->SetColor(color);
}

}  // namespace

// Without a Toggle on the owner nothing is subscribed and the look stays as loaded. The direct
// Refresh shows the starting state without waiting for a first change.
void ChoosePlayerToggle::Awake() {
    engine::Toggle* toggle = Owner().GetComponent<engine::Toggle>();
    if (toggle == nullptr) return;
    m_Changed = toggle->OnValueChanged().Subscribe([this](bool on) { Refresh(on); });
    Refresh(toggle->IsOn());
}

// The subscribed lambda holds a raw `this`, so the subscription must end before the component goes
// away.
void ChoosePlayerToggle::OnDestroy() {
    m_Changed.Dispose();
    UIBaseComponent::OnDestroy();
}

void ChoosePlayerToggle::Refresh(bool selected) {
    engine::GameObject& root = Owner();
    SetBackground(root, "Coin", selected ? coinSelectSprite : coinNormalSprite);
    SetBackground(root, "Cash", selected ? cashSelectSprite : cashNormalSprite);
    SetBackground(root, "AvatarCircle", selected ? avatarSelectSprite : avatarNormalSprite);
    const engine::Color color = selected ? engine::Color::White() : engine::Color::Black();
    SetTextColor(root, "TextName", color);
    SetTextColor(root, "TextName1", color);
}

void ChoosePlayerToggle::Register(engine::ComponentRegistry& registry) {
    registry.Register<ChoosePlayerToggle>("ChoosePlayerToggle")
        .Field("coinSelectSprite", &ChoosePlayerToggle::coinSelectSprite)
        .Field("coinNormalSprite", &ChoosePlayerToggle::coinNormalSprite)
        .Field("cashSelectSprite", &ChoosePlayerToggle::cashSelectSprite)
        .Field("cashNormalSprite", &ChoosePlayerToggle::cashNormalSprite)
        .Field("avatarSelectSprite", &ChoosePlayerToggle::avatarSelectSprite)
        .Field("avatarNormalSprite", &ChoosePlayerToggle::avatarNormalSprite);
}

}  // namespace tindra
