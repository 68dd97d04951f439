/*
 * Builds a lotto test on the main shell: the constructor sets the clock, fills the LottoData
 * singleton and turns the rules popup off, then OpenLotto starts the main page and switches to the
 * tab. A test that needs another state changes the shared data between those two points. The
 * static helpers find controls by their path under a page's owner, so they depend on the object
 * names in the templates, and Tap clicks one and runs a frame for the effect to show.
 */
#pragma once

#include <string>
#include <vector>

#include "client/lotto/LottoBallButtons.h"
#include "client/lotto/LottoData.h"
#include "client/lotto/UILotto.h"
#include "client/lotto/UILottoLuckyNumbers.h"
#include "client/lotto/UILottoNormalNumbers.h"
#include "client/lotto/UILottoReward.h"
#include "client/net/ServerManager.h"
#include "client/net/SyncTime.h"
#include "engine/ui/Text.h"
#include "tests/client/ui/main/MainShellFixture.h"

namespace tindra::testing {

/// The main page from its real template with the lotto issue filled in as a login would, and helpers to
/// reach the lotto tab's sub-pages.
class LottoTabTest : public MainShellTest {
protected:
    explicit LottoTabTest(engine::RendererKind renderer = engine::RendererKind::Null)
        : MainShellTest(renderer) {
        // Refused at once: the clock falls back to the device's, which is enough to count to a draw.
        engine::testing::RunToCompletion(host.host, ServerManager::Initialize("http://127.0.0.1:1/v1/now"));
        LottoInfo info;
        info.issue = "20310508";
        // The draw is 72,000 seconds ahead of the clock, which therefore has to be initialized
        // first.
        info.draw_time = ServerManager::ServerTime().NowStamp() + 20 * 3600;
        info.jackpot = 10000;
        info.config = LottoConfigInfo{3, 600};
        // The rows are out of order, 1, 3, 2, 4, 0, 6, 5 by first field, so the code under test
        // can't rely on a sorted list.
        info.reward_rules = {{1, 1, 20, 0, "1 in 3.06"},    {3, 3, 1000, 0, "1 in 224"},
                             {2, 2, 100, 0, "1 in 17"},     {4, 4, 5, 1, "1 in 6,639"},
                             {0, 0, 0, 0, "1 in 1.64"},     {6, 6, 10000, 1, "1 in 145,185,194"},
                             {5, 5, 100, 1, "1 in 487,199"}};
        LottoData::Instance().InitServerData(info);
        LocalStorage::SetIsNotShowLottoRulePopup(true);
    }

    /// Opens the main page and shows the lotto tab.
    UILotto& OpenLotto() {
        UIMainPage& page = OpenStarted();
        page.SwitchTo(E_MainUI::UILotto);
        host.Step(3);
        auto* lotto = dynamic_cast<UILotto*>(page.Page(E_MainUI::UILotto));
        // A reference can't be null, so a wrong page type throws, which GoogleTest reports as a
        // failure.
        if (lotto == nullptr) throw std::runtime_error("the lotto tab is not a UILotto");
        return *lotto;
    }

    static engine::GameObject& Child(engine::Component& page, const std::string& path) {
        engine::GameObject* child = page.Owner().FindChild(path);
        if (child == nullptr) throw std::runtime_error("no " + path);
        return *child;
    }
    static engine::GameObject& GridBall(engine::Component& page, int value) {
        return Child(page, "LottoCard/Panel/UILettoBallBtn_" + std::to_string(value));
    }
    static UILottoSelectBallBtn& Picked(engine::Component& page, int position) {
        return *Child(page, "LottoCard/SelectNumbers/SelecNormalBall" + std::to_string(position))
                    .GetComponent<UILottoSelectBallBtn>();
    }
    static std::string ContinueLabel(engine::Component& page) {
        return Child(page, "LottoCard/ContinueBtn/Text").GetComponent<engine::Text>()->GetText();
    }
    static std::vector<int> Normals() {
        // Cuts the list down to the normal numbers, dropping what follows them; a shorter list is
        // padded with zeros, so an unfilled place reads as 0.
        std::vector<int> picked = LottoData::Instance().CurrentSelectLottoNums();
        picked.resize(LottoData::kNormalCount);
        return picked;
    }
    void Tap(engine::GameObject& object) {
        host.Click(object);
        host.Step();
    }
};

}  // namespace tindra::testing
