#pragma once

#include <memory>
#include <string>

#include "engine/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// A ball of a number grid: its number is `ballTitle`, set by the view; selected it shows SelectSprite
/// and a white title, otherwise its own picture and a grey title.
class UILottoBallBtn : public engine::Component {
public:
    std::string ballTitle;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> TitleLabel;
    std::shared_ptr<const engine::Sprite> OriginSprite;
    std::shared_ptr<const engine::Sprite> SelectSprite;

    int Value() const;
    bool Selected() const { return _selected; }
    void SetSelected(bool selected);
    /// "-1" hides the title.
    void SetTitle(const std::string& title);

    static void Register(engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    bool _selected = false;
};

/// A ball of the row of picked numbers (and of the ticket rows of the award page).
class UILottoSelectBallBtn : public engine::Component {
public:
    engine::Handle<engine::Text> TitleLabel;
    engine::Handle<engine::Image> ImageView;
    std::shared_ptr<const engine::Sprite> NormalImage;
    std::shared_ptr<const engine::Sprite> SelectedImage;

    /// The title read as a number; -1 when it is not one.
    int value() const;
    void setValue(int number);
    bool Selected() const { return IsSelected; }
    /// Shows the picked picture and the title, or the empty picture without it.
    void SetSelected(bool selected);
    bool Matched() const { return IsMatched; }
    /// Lights the ball for a match; the title stays as it is.
    void SetMatched(bool matched);

    static void Register(engine::ComponentRegistry& registry);

private:
    bool IsSelected = false;
    bool IsMatched = false;
};

}  // namespace tindra
