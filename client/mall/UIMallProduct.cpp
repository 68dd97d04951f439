/*
 * Draws one catalogue cell from its rewardInfo and opens that reward's detail page on a tap. The
 * list assigns rewardInfo after instantiating the cell, so Awake only wires the button and Start
 * does the drawing. A cell without a reward keeps its template look and ignores taps.
 */
#include "client/mall/UIMallProduct.h"

#include "client/mall/MallCards.h"
#include "client/mall/MallPages.h"
#include "client/mall/MallTexts.h"
#include "client/mall/UIMallProductList.h"
#include "client/ui/UIExtension.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

void UIMallProduct::Awake() {
    // The whole cell is the button unless the template names another.
    if (button.Get() == nullptr)
        button = engine::Handle<engine::Button>(Owner().GetComponent<engine::Button>());
    // With neither a named button nor one on the owner, the cell is still drawn but takes no taps.
    if (auto* shown = button.Get())
        UIExtension::AddButtonClickListenner(
            *shown,
            [this] {
                if (rewardInfo) MallPages::OpenProductDetail(*rewardInfo);
            },
            *this);
}

void UIMallProduct::Start() {
    if (!rewardInfo) return;
    const MallRewardInfo& reward = *rewardInfo;
    if (auto* image = picture.Get()) {
        // The four sprites are given by position and share one type, so a swapped pair would
        // compile and show the wrong card.
        MallCards cards{amazonSprite, purlowRedSprite, purlowBlueSprite, paypalSprite};
        image->SetSprite(cards.For(reward.type, reward.value, image->GetSprite()));
    }
    if (auto* text = valueText.Get()) {
        text->SetText(MallTexts::Dollars(reward.value));
        // Both cases set a colour, so the one stored in the template does not show once a reward
        // is drawn.
        text->SetColor(reward.type == kRewardPayPal ? MallTexts::kPayPalValue : engine::Color::White());
    }
    if (auto* text = costText.Get()) text->SetText(MallTexts::Tokens(reward.price));
}

void UIMallProduct::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIMallProduct>("UIMallProduct")
        .Field("picture", &UIMallProduct::picture)
        .Field("valueText", &UIMallProduct::valueText)
        .Field("costText", &UIMallProduct::costText)
        .Field("button", &UIMallProduct::button)
        .Field("amazonSprite", &UIMallProduct::amazonSprite)
        .Field("purlowRedSprite", &UIMallProduct::purlowRedSprite)
        .Field("purlowBlueSprite", &UIMallProduct::purlowBlueSprite)
        .Field("paypalSprite", &UIMallProduct::paypalSprite);
}

}  // namespace tindra
