#pragma once

#include "client/lotto/UILottoPickPage.h"

namespace tindra {

/// The page where the five different normal numbers of a ticket are picked (or quick-picked). A fresh
/// ticket is started each time the page is created.
class UILottoNormalNumbers : public UILottoPickPage {
public:
    static void Register(engine::ComponentRegistry& registry);

protected:
    void Start() override;
    engine::Ease SlideEase() const override { return engine::Ease::InOutSine; }
    void OnBallClick(UILottoBallBtn& ball) override;
    void OnSelectBallClick(int index) override;
    void OnContinueClick() override;
    void OnReplaced(int index, int oldValue, int newValue) override;

private:
    void UpdateContinueLabel();
};

}  // namespace tindra
