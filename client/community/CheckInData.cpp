/*
 * Replaces the ladder first, then the two observable values, with the server's latest figures.
 */
#include "client/community/CheckInData.h"

namespace tindra {

void CheckInData::InitServerData(const CheckInInfo& checkInData) {
    CheckInRewardRules = checkInData.reward_rules;
    m_checkInDay = checkInData.already_sign_day;
    m_canCheckIn = checkInData.can_sign;
}

}  // namespace tindra
