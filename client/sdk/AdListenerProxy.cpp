/*
 * Translates the ad SDK's text callbacks into calls on an IAdListener with a resolved AdUnit.
 * LoadAdUnits reads the unit table that the constructor takes, and each ad callback goes through
 * Dispatch, which looks up the unit with parseAdPlacementName and forwards it. The listener
 * pointer is shared state and is read and changed only under m_Lock. Callbacks that come before
 * SetListener, or after it was given null, are dropped.
 */
#include "client/sdk/AdListenerProxy.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "client/sdk/IAdListener.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace tindra {
namespace {

constexpr const char* kAdUnitTablePath = "Brenn/Ads/Ads";

std::string Lower(std::string text) {
    // The unsigned char parameter matters: passing a negative char to std::tolower is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// An unrecognised text gives nullopt, while the word "unknown" gives AdType::unknown; the caller
// needs the difference to log only the first.
std::optional<AdType> ParseAdType(const std::string& text) {
    const std::string lower = Lower(text);
    if (lower == "rewarded") return AdType::rewarded;
    if (lower == "inter") return AdType::inter;
    if (lower == "banner") return AdType::banner;
    if (lower == "offerwall") return AdType::offerwall;
    if (lower == "unknown") return AdType::unknown;
    return std::nullopt;
}

std::string AdTypeName(AdType type) {
    switch (type) {
        case AdType::rewarded:
            return "rewarded";
        case AdType::inter:
            return "inter";
        case AdType::banner:
            return "banner";
        case AdType::offerwall:
            return "offerwall";
        case AdType::unknown:
            break;
    }
    return "unknown";
}

// An empty text counts as blank, because all_of is true for an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

AdListenerProxy::AdListenerProxy(std::vector<AdUnit> units) : m_Units(std::move(units)) {}

std::vector<AdUnit> AdListenerProxy::LoadAdUnits() {
    auto json = engine::Resources::LoadJson(kAdUnitTablePath);
    if (!json) {
        engine::Debug::LogError(std::string("ad unit table '") + kAdUnitTablePath +
                                "' is missing; no ad resolves");
        return {};
    }
    protocol::JsonProblems problems;
    auto config = protocol::FromJson<AdsConfig>(*json, &problems);
    // Problems are gathered into one log line but do not reject the table: the units that FromJson
    // delivered are still returned.
    if (!problems.empty()) {
        std::ostringstream text;
        text << "ad unit table '" << kAdUnitTablePath << "':";
        for (const auto& problem : problems) text << ' ' << problem << ';';
        engine::Debug::LogError(text.str());
    }
    return config.ads.units;
}

void AdListenerProxy::SetListener(IAdListener* listener) {
    // Dispatch holds the same lock while the listener runs, so a change made from another thread
    // waits for a callback in progress. Once it returns, the old listener gets no further calls,
    // and its owner can then destroy it.
    std::lock_guard lock(m_Lock);
    m_Listener = listener;
}

// Finds a unit by name, or by type when the placement is the literal "unknown". For example,
// ("Inter", "unknown") gives the first unit of type inter, while ("Inter", "Inter_win") gives the
// unit with exactly that name and ignores the type. A blank type throws in both cases, even where
// the name alone would decide.
std::optional<AdUnit> AdListenerProxy::parseAdPlacementName(const std::string& adType,
                                                            const std::string& adPlacement) const {
    if (IsBlank(adType)) throw std::invalid_argument("adType can't be null or empty");
    if (adPlacement == "unknown") {
        std::optional<AdType> parsed = ParseAdType(adType);
        if (!parsed) engine::Debug::LogError("adType '" + adType + "' is not an ad type; using unknown");
        // An unrecognised type is not fatal: the search goes on for a unit whose own type is
        // unknown.
        const AdType type = parsed.value_or(AdType::unknown);
        engine::Debug::Log("adType:" + AdTypeName(type));
        for (const AdUnit& unit : m_Units)
            if (unit.type == type) return unit;
        return std::nullopt;
    }
    for (const AdUnit& unit : m_Units)
        if (unit.name == adPlacement) return unit;
    return std::nullopt;
}

// Resolves the unit and calls the listener under one lock, so the pointer cannot change between
// the null check and the call. The listener must therefore not wait for another thread that calls
// SetListener.
template <typename Forward>
void AdListenerProxy::Dispatch(const std::string& adType, const std::string& adPlacement, Forward forward) {
    std::lock_guard lock(m_Lock);
    if (m_Listener == nullptr) return;
    std::optional<AdUnit> unit;
    try {
        unit = parseAdPlacementName(adType, adPlacement);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("ad callback for '") + adPlacement +
                                "' dropped: " + error.what());
        return;
    }
    // A placement that matches no unit is dropped without a log entry.
    if (unit) forward(*m_Listener, *unit);
}

void AdListenerProxy::initSuccessful() {
    std::lock_guard lock(m_Lock);
    // This callback carries no ad type or placement, so there is no unit to resolve and Dispatch
    // is not used.
    if (m_Listener != nullptr) m_Listener->initSuccessful();
}

void AdListenerProxy::ready(const std::string& adType, const std::string& adPlacement) {
    {
        // The block ends the lock taken for logging before Dispatch takes it again. The listener
        // may change in between, which is why Dispatch makes its own null check.
        std::lock_guard lock(m_Lock);
        if (m_Listener == nullptr) return;
        std::ostringstream listener;
        listener << static_cast<const void*>(m_Listener);
        engine::Debug::Log("ready adType:" + adType + " ;adPalacement" + adPlacement +
                           " ;listener is:" + listener.str());
    }
    Dispatch(adType, adPlacement, [](IAdListener& to, const AdUnit& unit) { to.Ready(unit); });
}

void AdListenerProxy::shown(const std::string& adType, const std::string& adPlacement) {
    Dispatch(adType, adPlacement, [](IAdListener& to, const AdUnit& unit) { to.Shown(unit); });
}

void AdListenerProxy::opened(const std::string& adType, const std::string& adPlacement) {
    Dispatch(adType, adPlacement, [](IAdListener& to, const AdUnit& unit) { to.Opened(unit); });
}

void AdListenerProxy::clicked(const std::string& adType, const std::string& adPlacement) {
    Dispatch(adType, adPlacement, [](IAdListener& to, const AdUnit& unit) { to.Clicked(unit); });
}

void AdListenerProxy::closed(const std::string& adType, const std::string& adPlacement) {
    Dispatch(adType, adPlacement, [](IAdListener& to, const AdUnit& unit) { to.Closed(unit); });
}

void AdListenerProxy::rewarded(const std::string& adType, const std::string& adPlacement) {
    Dispatch(adType, adPlacement, [](IAdListener& to, const AdUnit& unit) { to.Rewared(unit); });
}

void AdListenerProxy::playended(const std::string& adType, const std::string& adPlacement) {
    Dispatch(adType, adPlacement, [](IAdListener& to, const AdUnit& unit) { to.Playended(unit); });
}

void AdListenerProxy::error(const std::string& adType, const std::string& adPlacement, int errorCode,
                            const std::string& errorMessage) {
    Dispatch(adType, adPlacement,
             [&](IAdListener& to, const AdUnit& unit) { to.Error(unit, errorCode, errorMessage); });
}

}  // namespace tindra
