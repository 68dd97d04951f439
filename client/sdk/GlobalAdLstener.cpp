/*
 * Keeps the reason for the current interstitial in `lastSouce`, from OnInterPlay until an ad
 * closes, so that a click in between can be logged under it. The close time stored here is what
 * InterstitialPacing measures its cool-down from.
 */
#include "client/sdk/GlobalAdLstener.h"

#include <string>

#include "client/core/Format.h"
#include "client/net/ServerManager.h"
#include "client/sdk/EventLogArgs.h"
#include "client/sdk/SdkBrenn.h"
#include "client/state/LocalStorage.h"
#include "engine/core/Log.h"

namespace tindra {

void GlobalAdLstener::OnAdStateChanged(E_AdState state, E_AdType type) {
    if (state == E_AdState::Closed) {
        // Cleared whatever type of ad closed, so a later interstitial click without a new
        // OnInterPlay logs nothing.
        lastSouce = E_InterSource::Unknown;
        if (type == E_AdType::Rewarded || type == E_AdType::Inter) {
            engine::Debug::Log(Format::Composite("adclose adtype = {0}", ToString(type)));
            // A closed rewarded video restarts the interstitial cool-down as well.
            LocalStorage::SetLastAdShowAd(ServerManager::ServerTime().Now());
        }
    } else if (state == E_AdState::Clicked && type == E_AdType::Inter &&
               lastSouce != E_InterSource::Unknown) {
        SdkBrenn::LogEvent(std::string(SdkBrennLog::ADCLICK_INTER),
                           ADArgs{"Ironsource", std::string(ToString(lastSouce))}, E_EventPlatform::AF);
    }
}

void GlobalAdLstener::OnInterPlay(E_InterSource source) {
    lastSouce = source;
}

}  // namespace tindra
