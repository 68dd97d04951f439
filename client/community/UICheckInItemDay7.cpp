/*
 * Styles the big seventh-day tile from one status, which the popup derives from its current day.
 * SetStatus sets fonts, mark, background and cash picture together, so the look follows from the
 * last call alone. Unlike the small tile, it writes no texts.
 */
#include "client/community/UICheckInItemDay7.h"

#include "client/community/CheckInTileStyle.h"
#include "client/ui/RegisterView.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace tindra {

void UICheckInItemDay7::Register(engine::ComponentRegistry& registry) {
    RegisterView<UICheckInItemDay7>(registry)
        .Field("regularFont", &UICheckInItemDay7::regularFont)
        .Field("boldFont", &UICheckInItemDay7::boldFont)
        .Field("blackFont", &UICheckInItemDay7::blackFont)
        .Field("cashCheckedSprite", &UICheckInItemDay7::cashCheckedSprite)
        .Field("cashCheckSprite", &UICheckInItemDay7::cashCheckSprite)
        .Field("cashUnCheckSprite", &UICheckInItemDay7::cashUnCheckSprite)
        .Field("bgCheckedSprite", &UICheckInItemDay7::bgCheckedSprite)
        .Field("bgCheckSprite", &UICheckInItemDay7::bgCheckSprite)
        .Field("bgUnCheckSprite", &UICheckInItemDay7::bgUnCheckSprite)
        .Field("bgImage", &UICheckInItemDay7::bgImage)
        .Field("cashImage", &UICheckInItemDay7::cashImage)
        .Field("text", &UICheckInItemDay7::text)
        .Field("dayText", &UICheckInItemDay7::dayText)
        .Field("markObject", &UICheckInItemDay7::markObject);
}

void UICheckInItemDay7::SetStatus(E_CheckInStatus status) {
    m_Status = status;
    const bool checked = status == E_CheckInStatus::Checked;
    const bool unchecked = status == E_CheckInStatus::UnCheck;
    // Today's and the claimed state share the heavier fonts, whereas the small tile goes back to
    // the lighter ones once claimed. That is why the test here is for `unchecked`.
    CheckInTileStyle::Apply(dayText.Get(), unchecked ? regularFont : boldFont, checked);
    CheckInTileStyle::Apply(text.Get(), unchecked ? boldFont : blackFont, checked);
    if (engine::GameObject* mark = markObject.Get()) mark->SetActive(checked);
    // With Checking both flags are false, so the last choice, cashCheckSprite, is taken; the
    // background below follows the same order.
    const auto& cash = checked ? cashCheckedSprite : unchecked ? cashUnCheckSprite : cashCheckSprite;
    const auto& background = checked ? bgCheckedSprite : unchecked ? bgUnCheckSprite : bgCheckSprite;
    if (engine::Image* bg = bgImage.Get()) bg->SetSprite(background);
    CheckInTileStyle::ShowNative(cashImage.Get(), cash);
}

}  // namespace tindra
