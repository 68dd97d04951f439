/*
 * Fetches the catalogue once when the page starts and adds one product cell per reward under
 * content. Load does the work as a coroutine: a refused token ends it quietly, another failure is
 * logged and shown as network tips, and a list is turned into cells that draw themselves.
 */
#include "client/mall/UIMallProductList.h"

#include "client/mall/MallServerManager.h"
#include "client/mall/UIMallProduct.h"
#include "client/net/TokenInvalidException.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UITipsPopup.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/ui/Button.h"

namespace tindra {

void UIMallProductList::Awake() {
    if (auto* button = backButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
}

void UIMallProductList::Start() {
    StartTask(Load());
}

engine::Task<void> UIMallProductList::Load() {
    engine::Handle<UIMallProductList> self(this);
    std::optional<std::vector<MallRewardInfo>> rewards;
    bool failed = false;
    try {
        rewards = co_await MallServerManager::RequestMallListAsync(MallServerManager::kCountry);
    } catch (const TokenInvalidException&) {
        co_return;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("catalogue request failed: ") + error.what());
        failed = true;
    }
    // The page may have closed during the request, so this comes before the tips and before
    // content is used.
    self.Require();
    if (failed) {
        // An empty page alone would not say why.
        co_await UITipsPopup::Show(E_UITipsPopupType::NetWork);
        co_return;
    }
    // A missing list without an exception is not treated as a network failure; the page just stays
    // empty.
    if (!rewards) co_return;
    for (const MallRewardInfo& reward : *rewards) {
        engine::GameObject* cell = engine::Resources::Instantiate(productTemplate, content).Get();
        // The cells share one template, so if it is missing here it is missing for the rest too;
        // stopping leaves one log line instead of one per reward.
        if (cell == nullptr) {
            engine::Debug::LogError("no product cell template " + productTemplate);
            co_return;
        }
        if (auto* product = cell->GetComponent<UIMallProduct>()) {
            // Must be set before the cell's Start, which reads rewardInfo once and draws nothing
            // without it.
            product->rewardInfo = reward;
            product->superView = self;
        }
    }
}

void UIMallProductList::Register(engine::ComponentRegistry& registry) {
    RegisterView<UIMallProductList>(registry)
        .Field("productTemplate", &UIMallProductList::productTemplate)
        .Field("scrollView", &UIMallProductList::scrollView)
        .Field("content", &UIMallProductList::content)
        .Field("backButton", &UIMallProductList::backButton);
}

}  // namespace tindra
