/*
 * Draws one small check-in tile in two independent steps: SetStatus picks fonts, sprites and the
 * mark, and SetValues writes the day and reward texts from a ladder rule. The popup's Fill calls
 * both for each tile it has. Either can be called again, since it sets its whole part of the tile
 * anew.
 */
#include "client/community/UICheckInItem.h"

#include "client/community/CheckInTileStyle.h"
#include "client/core/Format.h"
#include "client/ui/RegisterView.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace tindra {

void UICheckInItem::Register(engine::ComponentRegistry& registry) {
    RegisterView<UICheckInItem>(registry)
        .Field("regularFont", &UICheckInItem::regularFont)
        .Field("boldFont", &UICheckInItem::boldFont)
        .Field("blackFont", &UICheckInItem::blackFont)
        .Field("coinCheckedSprite", &UICheckInItem::coinCheckedSprite)
        .Field("coinCheckSprite", &UICheckInItem::coinCheckSprite)
        .Field("coinUnCheckSprite", &UICheckInItem::coinUnCheckSprite)
        .Field("bgCheckedSprite", &UICheckInItem::bgCheckedSprite)
        .Field("bgCheckSprite", &UICheckInItem::bgCheckSprite)
        .Field("bgUnCheckSprite", &UICheckInItem::bgUnCheckSprite)
        .Field("bgImage", &UICheckInItem::bgImage)
        .Field("coinIconImage", &UICheckInItem::coinIconImage)
        .Field("dayText", &UICheckInItem::dayText)
        .Field("coinValueText", &UICheckInItem::coinValueText)
        .Field("markIcon", &UICheckInItem::markIcon);
}

void UICheckInItem::SetStatus(E_CheckInStatus status) {
    m_Status = status;
    const bool checked = status == E_CheckInStatus::Checked;
    const bool checking = status == E_CheckInStatus::Checking;
    // Only today's tile takes the heavier pair of fonts; claimed and later tiles share the lighter
    // pair and differ by the `checked` flag. boldFont and blackFont both default to Bold, so the
    // value's weight changes only if one of them is set differently.
    CheckInTileStyle::Apply(dayText.Get(), checking ? boldFont : regularFont, checked);
    CheckInTileStyle::Apply(coinValueText.Get(), checking ? blackFont : boldFont, checked);
    if (engine::GameObject* mark = markIcon.Get()) mark->SetActive(checked);
    const auto& coin = checked ? coinCheckedSprite : checking ? coinCheckSprite : coinUnCheckSprite;
    const auto& background = checked ? bgCheckedSprite : checking ? bgCheckSprite : bgUnCheckSprite;
    if (engine::Image* bg = bgImage.Get()) bg->SetSprite(background);
    CheckInTileStyle::ShowNative(coinIconImage.Get(), coin);
}

void UICheckInItem::SetValues(const CheckInRewardRule* rule) {
    // Without a rule the text is cleared, so no day from an earlier fill stays behind.
    if (engine::Text* day = dayText.Get()) day->SetText(rule ? Format::Composite("Day{0}", rule->day) : "");
    if (engine::Text* value = coinValueText.Get()) {
        // The null test must come before reward_list is read. A rule for day 3 with a first reward
        // of 500 shows "Day3" and "+500"; without rewards it still shows its day.
        const bool paid = rule != nullptr && !rule->reward_list.empty();
        value->SetText(paid ? Format::Composite("+{0}", rule->reward_list.front().reward) : "");
    }
}

}  // namespace tindra
