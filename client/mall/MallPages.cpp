/*
 * Opens, closes and switches between the mall's pages, so that callers need not know the page
 * classes. Each opener goes through OpenMallPage(), which starts a task on the UI manager and
 * returns at once; the page gets its data when the opening completes.
 */
#include "client/mall/MallPages.h"

#include "client/core/E_MainUI.h"
#include "client/mall/UIMallProductDetail.h"
#include "client/mall/UIMallProductList.h"
#include "client/mall/UIMallRecordList.h"
#include "client/mall/UIRedeemCash.h"
#include "client/mall/UISideBarMall.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/core/Log.h"

namespace tindra {

namespace {

/// Opens T in the UI manager's scope and hands it to `setUp` right away, before its first frame.
template <typename T, typename SetUp>
void OpenMallPage(SetUp setUp) {
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr) {
        engine::Debug::LogWarning("mall page not opened, no UI manager");
        return;
    }
    // Captures nothing and takes setUp as a parameter, which the coroutine keeps in its own frame;
    // the lambda itself is gone before the page is open.
    auto open = [](SetUp setUp) -> engine::Task<void> {
        engine::Handle<T> page = co_await UIManager::OpenUIAsync<T>();
        // If the page did not open or is already gone, setUp is skipped.
        if (T* opened = page.Get()) setUp(*opened);
    };
    manager->StartTask(open(std::move(setUp)));
}

template <typename T>
void CloseIfOpen() {
    if (T* page = UIManager::FindUI<T>()) page->Close();
}

}  // namespace

void MallPages::OpenProductList() {
    OpenMallPage<UIMallProductList>([](UIMallProductList&) {});
}

void MallPages::OpenProductDetail(MallRewardInfo reward) {
    OpenMallPage<UIMallProductDetail>([reward](UIMallProductDetail& page) { page.rewardInfo = reward; });
}

void MallPages::OpenSideBarMall() {
    OpenMallPage<UISideBarMall>([](UISideBarMall&) {});
}

void MallPages::OpenRecordList() {
    OpenMallPage<UIMallRecordList>([](UIMallRecordList&) {});
}

// Sets `from` together with the minimum, while OpenCashOutForReward() sets it with the record id
// and a value. The form's fields must match its `from`.
void MallPages::OpenCashOutFromBalance(float minCash) {
    OpenMallPage<UIRedeemCash>([minCash](UIRedeemCash& form) {
        form.from = UIRedeemCash::kFromCashBalance;
        form.m_minCashOutValue = minCash;
    });
}

void MallPages::OpenCashOutForReward(int32_t rewardRecordId, float value) {
    OpenMallPage<UIRedeemCash>([rewardRecordId, value](UIRedeemCash& form) {
        form.from = UIRedeemCash::kFromPayPalReward;
        form.m_rewardRecordId = rewardRecordId;
        form.m_cashOutValue = value;
    });
}

// Closes the form first, then the pages it can have been opened from. Pages that are not open are
// skipped, and the side bar mall is left as it is.
void MallPages::CloseAfterCashOut() {
    CloseIfOpen<UIRedeemCash>();
    CloseIfOpen<UIMallRecordList>();
    CloseIfOpen<UIMallProductDetail>();
    CloseIfOpen<UIMallProductList>();
}

void MallPages::SwitchToScratch() {
    // Does nothing when the main page is not open.
    if (auto* main = UIManager::FindUI<UIMainPage>()) main->SwitchTo(E_MainUI::UIScratcher);
}

}  // namespace tindra
