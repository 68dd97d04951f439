#pragma once

#include <cstdint>

#include "client/mall/MallProtocol.h"

namespace tindra {

/// How the mall's pages open one another and close together. Each opener runs in the UI manager's scope,
/// so the page that asked may close meanwhile; a cash-out form gets its mode's values right after it
/// opens, before its first frame. Main thread only.
namespace MallPages {

void OpenProductList();
void OpenProductDetail(MallRewardInfo reward);
void OpenSideBarMall();
void OpenRecordList();
/// The cash-out form for part of the cash balance, at least `minCash`.
void OpenCashOutFromBalance(float minCash);
/// The cash-out form for a redeemed PayPal reward worth `value`.
void OpenCashOutForReward(int32_t rewardRecordId, float value);
/// Closes the form, the records, the detail and the catalogue, those that are open.
void CloseAfterCashOut();
/// Switches the main page to the scratch card tab.
void SwitchToScratch();

}  // namespace MallPages

}  // namespace tindra
