#pragma once

#include <memory>
#include <optional>

#include "client/mall/MallProtocol.h"
#include "engine/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

// The cells of the records page. Each is filled by the page before its first frame and sets itself up
// when it starts. Main thread only.

namespace tindra {

/// Four ways back to playing, under the records: each closes the records and switches the tab.
class UIMallRecordPlayToWin : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Button> scratchButton;
    engine::Handle<engine::Button> spinButton;
    engine::Handle<engine::Button> lottoButton;
    engine::Handle<engine::Button> raffleButton;

protected:
    void Awake() override;
};

/// A paid cash-out: "+ $10" and its date.
class UIMyRedeemCashCompleteCell : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    std::optional<MallCashRedeemHistoryInfo> info;
    engine::Handle<engine::Text> valueText;
    engine::Handle<engine::Text> dateText;
    engine::Handle<engine::GameObject> topLine;
    engine::Handle<engine::GameObject> bottomLine;

protected:
    void Start() override;
};

/// A pending cash-out: "+ $10" and a contact button to the feedback page.
class UIMyRedeemCashHandleCell : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    std::optional<MallCashRedeemHistoryInfo> info;
    engine::Handle<engine::Button> contactButton;
    engine::Handle<engine::Text> valueText;
    engine::Handle<engine::GameObject> topLine;
    engine::Handle<engine::GameObject> bottomLine;

protected:
    void Awake() override;
    void Start() override;
};

/// A gift card: under review, or its claim code with a copy button.
class UIMyRewardCell : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    std::optional<MallRewardRedeemHistoryInfo> info;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> valueText;
    engine::Handle<engine::Text> codeText;
    engine::Handle<engine::Button> copyButton;
    engine::Handle<engine::GameObject> copyGroup;
    engine::Handle<engine::GameObject> reviewGroup;
    std::shared_ptr<const engine::Sprite> amazonSprite;
    std::shared_ptr<const engine::Sprite> purlowRedSprite;
    std::shared_ptr<const engine::Sprite> purlowBlueSprite;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnCopy();
};

/// A PayPal reward: processing, paid (with its date) or waiting for the player's PayPal details.
class UIMyPayPalRewardCell : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    std::optional<MallRewardRedeemHistoryInfo> info;
    engine::Handle<engine::Text> valueText;
    engine::Handle<engine::Text> dateText;
    engine::Handle<engine::Button> cashOutButton;
    engine::Handle<engine::Button> contactButton;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace tindra
