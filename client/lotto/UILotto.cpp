/*
 * Builds the lotto pages on demand from template paths and slides them over one another. Each page
 * gets a handle back to the tab and asks it for the next page, so navigation stays in one place.
 * When the award page and the picking pages trade places, the covered side is closed after a delay
 * and its handle emptied, so the next visit builds a new page that reads LottoData again.
 */
#include "client/lotto/UILotto.h"

#include "client/lotto/LottoData.h"
#include "client/lotto/UILottoLuckyNumbers.h"
#include "client/lotto/UILottoNormalNumbers.h"
#include "client/lotto/UILottoReward.h"
#include "client/ui/RegisterView.h"
#include "engine/assets/Resources.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace tindra {

// Returns null after logging when the template cannot be instantiated or lacks the component,
// which is why callers test the handle before sliding. x is 0 for a page shown at once and
// kOffScreenX for one that slides in.
template <typename T>
T* UILotto::CreatePage(const std::string& path, float x) {
    engine::GameObject* object =
        engine::Resources::Instantiate(path, engine::Handle<engine::GameObject>(Owner())).Get();
    T* page = object ? object->GetComponent<T>() : nullptr;
    if (page == nullptr) {
        engine::Debug::LogError("lotto page template " + path + " is missing or holds no page");
        return nullptr;
    }
    page->lotto = engine::Handle<UILotto>(this);
    object->Transform().SetAnchoredPosition({x, 0.0f});
    return page;
}

void UILotto::Start() {
    if (!LottoData::Instance().number_list.empty())
        awardPage = CreatePage<UILottoReward>(LottoAwardPage, 0.0f);
    else
        normalNumsPage = CreatePage<UILottoNormalNumbers>(LottoNormalNumsSelectPage, 0.0f);
}

void UILotto::PushToLuckyNumsSelectPage() {
    // Going back to the normal numbers does not close this page, so a second push slides in the
    // same object with its state kept.
    if (luckyNumsPage.Get() == nullptr)
        luckyNumsPage =
            CreatePage<UILottoLuckyNumbers>(LottoLuckyNumsSelectPage, UILottoSubPage::kOffScreenX);
    if (auto* page = luckyNumsPage.Get()) page->PlayPushForward();
}

void UILotto::PopToNormalNumsSelectPage() {
    if (auto* page = luckyNumsPage.Get()) page->PlayPushBackwards();
}

engine::Task<void> UILotto::PushToNormalNumsSelectPage() {
    engine::Handle<UILotto> self(this);
    if (normalNumsPage.Get() == nullptr)
        normalNumsPage =
            CreatePage<UILottoNormalNumbers>(LottoNormalNumsSelectPage, UILottoSubPage::kOffScreenX);
    if (auto* page = normalNumsPage.Get()) page->PlayPushForward();
    // Without an award page there is nothing to close, and the task ends without the wait.
    if (awardPage.Get() == nullptr) co_return;
    co_await engine::Delay(kCloseAfterSlideMs);
    // The tab is checked again after the wait, because it may have been destroyed in the meantime.
    if (auto* page = self.Require().awardPage.Get()) page->Close();
    self.Require().awardPage = {};
}

void UILotto::StartPushToNormalNumsSelectPage() {
    StartTask(PushToNormalNumsSelectPage());
}

void UILotto::PushToAwardPage() {
    StartTask(PushToAwardPageAsync());
}

engine::Task<void> UILotto::PushToAwardPageAsync() {
    engine::Handle<UILotto> self(this);
    if (awardPage.Get() == nullptr)
        awardPage = CreatePage<UILottoReward>(LottoAwardPage, UILottoSubPage::kOffScreenX);
    if (auto* page = awardPage.Get()) page->PlayPushForward();
    co_await engine::Delay(kCloseAfterSlideMs);
    UILotto& tab = self.Require();
    if (auto* page = tab.normalNumsPage.Get()) page->Close();
    if (auto* page = tab.luckyNumsPage.Get()) page->Close();
    // With the handles empty, the next push creates a new normal-number page, and that starts a
    // fresh ticket.
    tab.normalNumsPage = {};
    tab.luckyNumsPage = {};
}

void UILotto::Register(engine::ComponentRegistry& registry) {
    RegisterView<UILotto>(registry)
        .Field("LottoNormalNumsSelectPage", &UILotto::LottoNormalNumsSelectPage)
        .Field("LottoLuckyNumsSelectPage", &UILotto::LottoLuckyNumsSelectPage)
        .Field("LottoAwardPage", &UILotto::LottoAwardPage);
}

}  // namespace tindra
