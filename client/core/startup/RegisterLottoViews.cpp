/*
 * Passes the registry to the lotto types' own Register functions. Types and headers do not pair
 * one to one: the two ball buttons and UILottoRulePage have no header of their own name, so look
 * beyond file names when adding or removing a type.
 */
#include "client/core/startup/RegisterLottoViews.h"

#include "client/lotto/LottoBallButtons.h"
#include "client/lotto/LottoDrawMachine.h"
#include "client/lotto/UILotto.h"
#include "client/lotto/UILottoLuckyNumbers.h"
#include "client/lotto/UILottoNormalNumbers.h"
#include "client/lotto/UILottoReward.h"
#include "client/lotto/UILottoRulePopup.h"

namespace tindra {

void RegisterLottoViews(engine::ComponentRegistry& registry) {
    UILottoBallBtn::Register(registry);
    UILottoSelectBallBtn::Register(registry);
    LottoDrawMachine::Register(registry);
    UILottoNormalNumbers::Register(registry);
    UILottoLuckyNumbers::Register(registry);
    UILottoReward::Register(registry);
    UILottoRulePopup::Register(registry);
    UILottoRulePage::Register(registry);
    UILotto::Register(registry);
}

}  // namespace tindra
