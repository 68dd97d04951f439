/*
 * Gives the reward popup tests a running game with known balances, a way to open the popup, and
 * lookups into its node tree. The constructor prepares the multiplier table, opens the main page
 * and then sets the shown balances, so tests can compute final values from 1.25 cash and 100
 * coins. Paths passed to the lookups are relative to the popup's root node.
 */
#pragma once

#include <string>
#include <vector>

#include "client/rewards/EffectEvents.h"
#include "client/rewards/RewardItem.h"
#include "client/rewards/RewardManager.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/core/Subscription.h"
#include "tests/client/sdk/AdTestFixture.h"

namespace tindra::testing {

inline constexpr const char* kRewardPopup = "Canvas_Popup/UIRewardPopup";

/// The five-entry multiplier table the reference server sends.
inline std::vector<LoginProtocol::CashTimeInfo> ServerLikeTable() {
    return {{1.5f, 1, 0, 1}, {2.0f, 1, 1, 1}, {3.0f, 1, 1, 1}, {5.0f, 0, 1, 1}, {10.0f, 1, 1, 0}};
}

/// A headless game with the main page (its top bar is where particles fly), shown balances at a known
/// start, the multiplier table, and a record of the card counter's events.
class RewardPopupFixture : public AdFixture {
protected:
    RewardPopupFixture() {
        RewardManager::cashTimesInfo = ServerLikeTable();
        engine::testing::RunToCompletion(game.host, UIManager::OpenUIAsync<UIMainPage>());
        // Set after the page has opened, so that nothing done while opening it can shift the
        // starting values.
        PlayerData::Instance().ViewCash() = 1.25f;
        PlayerData::Instance().ViewCoin() = 100;
        m_Cards = EffectEvents::OnScratchCountAniFinish.Subscribe([this](int n) { cardEvents.push_back(n); });
    }
    ~RewardPopupFixture() override { RewardManager::cashTimesInfo.clear(); }

    // With single set, the overload for one item is used and just the first entry is passed, so
    // items must not be empty.
    UIRewardPopup& Open(std::vector<RewardItem> items, E_InterSource source, bool single = false) {
        engine::Handle<UIRewardPopup> popup =
            single ? engine::testing::RunToCompletion(game.host,
                                                      UIRewardPopup::Show(items.front(), source, false))
                   : engine::testing::RunToCompletion(game.host, UIRewardPopup::Show(items, source, false));
        game.Step(60);
        return popup.Require();
    }
    // False for a missing node as well as for one that is inactive itself or through a parent.
    static bool Shown(const std::string& below) {
        engine::GameObject* node = engine::testing::TestHost::Find(std::string(kRewardPopup) + "/" + below);
        return node != nullptr && node->ActiveInHierarchy();
    }
    static std::string Text(const std::string& below) {
        return engine::testing::TestHost::ReadText(std::string(kRewardPopup) + "/" + below);
    }
    static bool PopupGone() { return engine::testing::TestHost::Find(kRewardPopup) == nullptr; }
    /// Particles of `name` flying under the popup layer.
    static int Flights(const std::string& name) {
        engine::GameObject& layer = engine::testing::TestHost::Require("Canvas_Popup");
        int count = 0;
        // Looks at direct children of the layer. A particle marked for destruction can still be
        // listed until a later step, so it is left out.
        for (std::size_t i = 0; i < layer.ChildCount(); ++i)
            if (layer.Child(i).Name() == name && !layer.Child(i).IsMarkedForDestroy()) ++count;
        return count;
    }

    std::vector<int> cardEvents;

private:
    // Declared after cardEvents and therefore destroyed before it, since its callback appends to
    // that vector.
    engine::Subscription m_Cards;
};

}  // namespace tindra::testing
