/*
 * Drives the two kinds of lotto ball: setters push state straight into picture and label, and the
 * number is read back from text, a plain string for one kind and the label itself for the other.
 * Handles are resolved on each call, so a missing picture or label drops only that part of an
 * update while the flag still changes. Awake must run before the first deselection of a grid ball,
 * because it captures the picture to go back to.
 */
#include "client/lotto/LottoBallButtons.h"

#include <charconv>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

constexpr engine::Color kBallTitleOn{1, 1, 1, 1};
constexpr engine::Color kBallTitleOff{0.4f, 0.4f, 0.4f, 1};

// Takes the text only if all of it is one integer: "12" gives 12, while "", "7a", " 7" and a
// number too large for int give -1.
int ParsedNumber(const std::string& text) {
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size() ? number : -1;
}

}  // namespace

void UILottoBallBtn::Awake() {
    if (auto* picture = image.Get()) OriginSprite = picture->GetSprite();
}

int UILottoBallBtn::Value() const {
    return ParsedNumber(ballTitle);
}

void UILottoBallBtn::SetSelected(bool selected) {
    _selected = selected;
    if (auto* picture = image.Get()) picture->SetSprite(selected ? SelectSprite : OriginSprite);
    if (auto* title = TitleLabel.Get()) title->SetColor(selected ? kBallTitleOn : kBallTitleOff);
}

// Touches the label only; Value() keeps reading ballTitle.
void UILottoBallBtn::SetTitle(const std::string& title) {
    auto* label = TitleLabel.Get();
    if (label == nullptr) return;
    label->Owner().SetActive(title != "-1");
    if (title != "-1") label->SetText(title);
}

void UILottoBallBtn::Register(engine::ComponentRegistry& registry) {
    registry.Register<UILottoBallBtn>("UILottoBallBtn")
        .Field("ballTitle", &UILottoBallBtn::ballTitle)
        .Field("image", &UILottoBallBtn::image)
        .Field("TitleLabel", &UILottoBallBtn::TitleLabel)
        .Field("SelectSprite", &UILottoBallBtn::SelectSprite);
}

int UILottoSelectBallBtn::value() const {
    auto* label = TitleLabel.Get();
    return label ? ParsedNumber(label->GetText()) : -1;
}

void UILottoSelectBallBtn::setValue(int number) {
    if (auto* label = TitleLabel.Get()) label->SetText(std::to_string(number));
}

// Deselecting hides the label without clearing its text.
void UILottoSelectBallBtn::SetSelected(bool selected) {
    IsSelected = selected;
    if (auto* picture = ImageView.Get()) picture->SetSprite(selected ? SelectedImage : NormalImage);
    if (auto* label = TitleLabel.Get()) label->Owner().SetActive(selected);
}

// Shares the picture with SetSelected, so whichever is called last decides what is shown; the two
// flags stay independent.
void UILottoSelectBallBtn::SetMatched(bool matched) {
    IsMatched = matched;
    if (auto* picture = ImageView.Get()) picture->SetSprite(matched ? SelectedImage : NormalImage);
}

void UILottoSelectBallBtn::Register(engine::ComponentRegistry& registry) {
    registry.Register<UILottoSelectBallBtn>("UILottoSelectBallBtn")
        .Field("TitleLabel", &UILottoSelectBallBtn::TitleLabel)
        .Field("ImageView", &UILottoSelectBallBtn::ImageView)
        .Field("NormalImage", &UILottoSelectBallBtn::NormalImage)
        .Field("SelectedImage", &UILottoSelectBallBtn::SelectedImage);
}

}  // namespace tindra
