/*
 * Passes the registry to the mall's pages, popups, lists and record cells, each with its own
 * Register. Several types, such as UITabMall and the UIMy cells, have no header of their own name,
 * so the include list alone does not show what is registered. A cell needs its own line even when
 * the list that shows it is already here.
 */
#include "client/core/startup/RegisterMallViews.h"

#include "client/mall/MallRecordCells.h"
#include "client/mall/UICopyTipPopup.h"
#include "client/mall/UIMallCashPopup.h"
#include "client/mall/UIMallProduct.h"
#include "client/mall/UIMallProductDetail.h"
#include "client/mall/UIMallProductList.h"
#include "client/mall/UIMallRecordList.h"
#include "client/mall/UIRedeemCash.h"
#include "client/mall/UISideBarMall.h"

namespace tindra {

void RegisterMallViews(engine::ComponentRegistry& registry) {
    UICopyTipPopup::Register(registry);
    UIMallCashPopup::Register(registry);
    UIMallProductDetail::Register(registry);
    UIMallProductList::Register(registry);
    UIMallProduct::Register(registry);
    UIRedeemCash::Register(registry);
    UISideBarMall::Register(registry);
    UITabMall::Register(registry);
    UIMallRecordList::Register(registry);
    UIMallRecordPlayToWin::Register(registry);
    UIMyRedeemCashCompleteCell::Register(registry);
    UIMyRedeemCashHandleCell::Register(registry);
    UIMyRewardCell::Register(registry);
    UIMyPayPalRewardCell::Register(registry);
}

}  // namespace tindra
