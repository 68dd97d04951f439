#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/sdk/AdUnit.h"

namespace tindra {

class IAdListener;

/// What the native SDK calls back with ad type and placement strings: resolves them to a unit of the ad
/// unit table and forwards to the listener. Safe on any thread: the unit list never changes after
/// construction and the listener is swapped under a lock (a callback in flight finishes before
/// SetListener returns).
class AdListenerProxy {
public:
    /// The units a callback may resolve to.
    explicit AdListenerProxy(std::vector<AdUnit> units);

    /// The units of the table shipped with the app (Resources "Brenn/Ads/Ads"); empty, with an error log,
    /// when it is missing. Main thread (resource loading).
    static std::vector<AdUnit> LoadAdUnits();

    /// Who hears the callbacks from now on; null drops them.
    void SetListener(IAdListener* listener);

    /// The unit a callback names: for placement "unknown" the first unit whose type is `adType` parsed as
    /// an AdType name ignoring case (unknown when it does not parse); otherwise the first unit named
    /// `adPlacement` exactly. None when nothing matches. Throws std::invalid_argument("adType can't be null
    /// or empty") for an empty or white-space `adType`.
    std::optional<AdUnit> parseAdPlacementName(const std::string& adType,
                                               const std::string& adPlacement) const;

    // The native callbacks. Each does nothing without a listener; an unresolved unit is dropped and a bad
    // ad type logged, never thrown back to the SDK.
    void initSuccessful();
    void ready(const std::string& adType, const std::string& adPlacement);
    void shown(const std::string& adType, const std::string& adPlacement);
    void opened(const std::string& adType, const std::string& adPlacement);
    void clicked(const std::string& adType, const std::string& adPlacement);
    void closed(const std::string& adType, const std::string& adPlacement);
    void rewarded(const std::string& adType, const std::string& adPlacement);
    void playended(const std::string& adType, const std::string& adPlacement);
    void error(const std::string& adType, const std::string& adPlacement, int errorCode,
               const std::string& errorMessage);

private:
    template <typename Forward>
    void Dispatch(const std::string& adType, const std::string& adPlacement, Forward forward);

    const std::vector<AdUnit> m_Units;
    std::mutex m_Lock;
    IAdListener* m_Listener = nullptr;
};

}  // namespace tindra
