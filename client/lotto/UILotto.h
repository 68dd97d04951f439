#pragma once

#include <string>

#include "client/lotto/LottoPageType.h"
#include "client/ui/main/UIMainTabPage.h"
#include "engine/async/Task.h"

namespace tindra {

class UILottoNormalNumbers;
class UILottoLuckyNumbers;
class UILottoReward;
class UILottoSubPage;

/// The lotto tab: the normal-number, lucky-number and award pages sliding over each other. It opens
/// on the award page while the player holds tickets, else on the normal-number page.
class UILotto : public UIMainTabPage {
public:
    static constexpr int kCloseAfterSlideMs = 500;

    std::string LottoNormalNumsSelectPage;
    std::string LottoLuckyNumsSelectPage;
    std::string LottoAwardPage;

    engine::Handle<UILottoNormalNumbers> normalNumsPage;
    engine::Handle<UILottoLuckyNumbers> luckyNumsPage;
    engine::Handle<UILottoReward> awardPage;

    engine::Task<void> PushToNormalNumsSelectPage();
    /// PushToNormalNumsSelectPage, fire and forget.
    void StartPushToNormalNumsSelectPage();
    void PushToLuckyNumsSelectPage();
    void PopToNormalNumsSelectPage();
    void PushToAwardPage();

    static void Register(engine::ComponentRegistry& registry);

protected:
    void Start() override;

private:
    template <typename T>
    T* CreatePage(const std::string& path, float x);
    engine::Task<void> PushToAwardPageAsync();
};

}  // namespace tindra
