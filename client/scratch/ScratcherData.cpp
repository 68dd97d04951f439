/*
 * Copies the login's scratch state into the observable values and clears the video flags when an
 * exchange starts. The video-card flag lives in LocalStorage, not in a member, so Reset writes to
 * storage on a Finish.
 */
#include "client/scratch/ScratcherData.h"

#include <algorithm>

#include "client/net/LoginProtocol.h"
#include "client/state/GameConfig.h"
#include "client/state/LocalStorage.h"
#include "client/state/ScratcherConfig.h"

namespace tindra {

bool ScratcherData::IsRvCard() {
    return LocalStorage::IsRVScratcher();
}

void ScratcherData::SetIsRvCard(bool value) {
    LocalStorage::SetIsRVScratcher(value);
}

void ScratcherData::InitServerData(const LoginProtocol::ScratchInfo& info) {
    m_Count = info.free_count;
    m_ViewCount = m_Count.Value();
    // Without an end time the earlier RestoreTime stays.
    if (info.cd_end_time > 0) m_RestoreTime = FromUnixSeconds(info.cd_end_time);
    m_IsEgg = info.egg_reward == 0;
    m_IsCD = info.is_cd == 1;
    m_FreshTime = FromUnixSeconds(info.card_expired_time);
    // Set before the config check, so a login without a config still counts as received; FreeCount
    // then keeps its old value.
    m_Received = true;
    if (!info.config) return;
    const LoginProtocol::ScratchConfig& server = *info.config;
    if (auto config = GameConfig::GetConfig<ScratcherConfig>()) {
        config->cdCardCount = server.cd_card_count;
        config->dailyCardCount = server.daily_card_count;
        config->rvCardRate = server.rv_card_rate;
        config->luckyCardRate = server.lucky_card_rate;
        config->cdDuration = server.cd_duration;
        config->freeCardCount = server.free_card_count;
        // egg_card_count stays unapplied: the asset's eggCardCount is the one the popup promises.
    }
    // 5 free cards with 3 scratched today leave 2; with 7 scratched, 0 instead of -2.
    m_FreeCount = std::max(0, server.free_card_count - LocalStorage::TodayScratchedCard());
}

void ScratcherData::Reset(E_ScratchDataUpdateMode mode) {
    if (mode == E_ScratchDataUpdateMode::Finish) SetIsRvCard(false);
    m_RvWatched = false;
}

}  // namespace tindra
