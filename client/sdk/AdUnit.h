#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/JsonRecord.h"

// The ad unit table shipped with the app (Resources "Brenn/Ads/Ads") and the unit a callback resolves to.

namespace tindra {

/// The kind of an ad unit; numbered like E_AdType.
enum class AdType : std::int32_t { rewarded = 0, inter = 1, banner = 2, offerwall = 3, unknown = 4 };

/// The ad network a unit comes from. Stored only; the client never branches on it.
enum class NetWorkSource : std::int32_t {
    mediation = 0,
    video = 1,
    display = 2,
    playable = 3,
    native = 4,
    offers = 5,
    social = 6,
    search = 7,
    house = 8,
    unknown = 9
};

/// One ad unit: a placement name (an E_AdPlacement name), its type and the network's id for it.
struct AdUnit {
    std::string name;
    AdType type = AdType::unknown;
    std::string unit_id;
    NetWorkSource source = NetWorkSource::unknown;
    bool serverCallBack = false;

    bool operator==(const AdUnit&) const = default;

    /// The unit of callbacks nobody configured: name and id "unknown", type and source unknown.
    static AdUnit getUnKnownAdUnit() {
        return {"unknown", AdType::unknown, "unknown", NetWorkSource::unknown, false};
    }
};
TINDRA_JSON_RECORD(AdUnit, name, type, unit_id, source, serverCallBack);

/// The units of one mediation network.
struct AdsNetWork {
    NetWorkSource source = NetWorkSource::unknown;
    std::string app_id;
    std::vector<AdUnit> units;
    bool operator==(const AdsNetWork&) const = default;
};
TINDRA_JSON_RECORD(AdsNetWork, source, app_id, units);

/// The whole ad configuration record.
struct AdsConfig {
    std::int32_t app_id = 0;
    std::int32_t ad_version = 0;
    AdsNetWork ads;
    bool operator==(const AdsConfig&) const = default;
};
TINDRA_JSON_RECORD(AdsConfig, app_id, ad_version, ads);

}  // namespace tindra
