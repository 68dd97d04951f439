#pragma once

#include "client/lotto/UILottoPickPage.h"

namespace tindra {

/// The page where the lucky number is picked and the ticket submitted.
class UILottoLuckyNumbers : public UILottoPickPage {
public:
    UILottoBallBtn* CurrentSelectBall = nullptr;
    UILottoSelectBallBtn* SelecLuckyBall = nullptr;
    engine::Handle<UIBase> networkPopup;

    static void Register(engine::ComponentRegistry& registry);

protected:
    void Start() override;
    void OnBallClick(UILottoBallBtn& ball) override;
    void OnSelectBallClick(int index) override;
    void OnContinueClick() override;
    void OnReplaced(int index, int oldValue, int newValue) override;

private:
    void UpdateContinueLabel();
    engine::Task<void> SubmitTicket();
};

}  // namespace tindra
