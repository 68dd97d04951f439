#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/JsonRecord.h"

// The analytics platforms and the argument records of the game's events. Field names are the JSON keys.

namespace tindra {

/// Which analytics service an event goes to: AF (attribution) or FB (analytics).
enum class E_EventPlatform : std::int32_t { AF = 0, FB = 1 };

/// "AF", "FB", or the number for any other value.
std::string EventPlatformName(E_EventPlatform platform);

/// An ad view or click: the network label and the placement's source name.
struct ADArgs {
    std::string ad_platform;
    std::string placementname;
};
TINDRA_JSON_RECORD(ADArgs, ad_platform, placementname);

/// A scratch card paid for by a rewarded video was settled.
struct RVScratchArgs {
    std::int32_t scrhdRvCardTolNumber = 1;
};
TINDRA_JSON_RECORD(RVScratchArgs, scrhdRvCardTolNumber);

/// A free scratch card was settled.
struct FreeScratchArgs {
    std::int32_t scrhdFreeCardTolNumber = 1;
};
TINDRA_JSON_RECORD(FreeScratchArgs, scrhdFreeCardTolNumber);

/// A Lucky Spin paid for by a rewarded video started.
struct RVSpinArgs {
    std::int32_t spindRvWheelTolNumber = 1;
};
TINDRA_JSON_RECORD(RVSpinArgs, spindRvWheelTolNumber);

/// A Lucky Spin paid for with tokens started.
struct PaySpinArgs {
    std::int32_t spindPayWheelTolNumber = 1;
};
TINDRA_JSON_RECORD(PaySpinArgs, spindPayWheelTolNumber);

/// The install channel turned out not to be organic.
struct IsOrganicArgs {
    std::int32_t isRedeemUser = 1;
};
TINDRA_JSON_RECORD(IsOrganicArgs, isRedeemUser);

}  // namespace tindra
