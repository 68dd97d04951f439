#pragma once

#include <cstdint>

#include "client/net/DateTime.h"
#include "client/net/ServerTimeProtocol.h"

namespace tindra {

/// The game server's clock: the time service's answer, advanced by the engine's real-time clock (which
/// ignores the time scale). All values are UTC. Main thread only: reads need the current frame loop.
class SyncTime {
public:
    /// The moment of the last synchronisation.
    struct RecordTime {
        // Engine real time since start-up at the synchronisation. Double rather than float, so the
        // clock keeps sub-millisecond steps however long the process has run.
        double syncLocalTime = 0.0;
        DateTime syncTime{};
        std::int64_t timeStamp = 0;  // the server's Unix seconds
    };

    /// Takes the server's time as of now.
    void SyncServerTime(const ServerTimeResponse& response);

    /// The server's current time.
    DateTime Now() const;
    /// Now() in whole Unix seconds, the fraction dropped: the "t" of every signed request.
    std::int64_t NowStamp() const;
    /// The next midnight after Now().
    DateTime Tomorrow() const;

    /// The last synchronisation.
    const RecordTime& Record() const { return m_RecordTime; }

private:
    RecordTime m_RecordTime;
};

}  // namespace tindra
