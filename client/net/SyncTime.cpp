/*
 * Keeps server time as one anchor pair, the server's moment and the engine's real time when it
 * arrived, and derives each reading by adding the engine time elapsed since. A later
 * synchronisation overwrites the anchor, so readings may jump either way at that point.
 */
#include "client/net/SyncTime.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tindra {

namespace {

std::string FormatUtc(DateTime time) {
    auto day = std::chrono::floor<std::chrono::days>(time);
    std::chrono::year_month_day date(day);
    // Flooring to the day rounds towards the past, so this remainder is never negative, even for a
    // time before 1970.
    std::chrono::hh_mm_ss clock(std::chrono::floor<std::chrono::seconds>(time - day));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()));
    return text;
}

}  // namespace

void SyncTime::SyncServerTime(const ServerTimeResponse& response) {
    m_RecordTime.syncTime = FromUnixSeconds(response.CurrentTime);
    engine::Debug::Log("SeverTime " + FormatUtc(m_RecordTime.syncTime) + " " +
                       std::to_string(response.CurrentTime));
    m_RecordTime.syncLocalTime = engine::Time::RealtimeSinceStartup();
    m_RecordTime.timeStamp = response.CurrentTime;
}

DateTime SyncTime::Now() const {
    std::chrono::duration<double> elapsed(engine::Time::RealtimeSinceStartup() - m_RecordTime.syncLocalTime);
    // Elapsed seconds are a double, so they need an explicit rounding to whole ticks before they
    // can be added.
    return m_RecordTime.syncTime + std::chrono::round<Ticks>(elapsed);
}

std::int64_t SyncTime::NowStamp() const {
    return ToUnixSeconds(Now());
}

DateTime SyncTime::Tomorrow() const {
    // At exactly midnight this gives the midnight 24 hours later, not the current moment.
    return std::chrono::floor<std::chrono::days>(Now()) + std::chrono::days(1);
}

}  // namespace tindra
