#pragma once

#include "client/core/DataSingleton.h"
#include "client/net/DateTime.h"
#include "client/scratch/ScratchProtocol.h"
#include "client/state/ObservableValue.h"

namespace tindra {

namespace LoginProtocol {
struct ScratchInfo;
}

/// The player's card state: cards left (as the server said and as shown), the video and easter-egg flags,
/// the free cards still to hand out, the cool-down end and the cards' expiry. Refilled at each login;
/// lives for the process. Main thread only.
class ScratcherData : public DataSingleton<ScratcherData> {
public:
    /// Cards left, as the server last reported.
    ObservableValue<int>& Count() { return m_Count; }
    /// The count the scratch screen shows.
    ObservableValue<int>& ViewCount() { return m_ViewCount; }
    /// The video of the current rewarded-video card was watched.
    ObservableValue<bool>& RvWatched() { return m_RvWatched; }
    ObservableValue<bool>& IsEgg() { return m_IsEgg; }
    /// Cooling down at login; informational.
    ObservableValue<bool>& IsCD() { return m_IsCD; }
    /// Free cards before rewarded-video cards may appear.
    ObservableValue<int>& FreeCount() { return m_FreeCount; }
    DateTime RestoreTime() const { return m_RestoreTime; }
    void SetRestoreTime(DateTime value) { m_RestoreTime = value; }
    DateTime FreshTime() const { return m_FreshTime; }
    void SetFreshTime(DateTime value) { m_FreshTime = value; }
    /// The card being prepared or shown needs a video; persisted, so it survives a restart.
    static bool IsRvCard();
    static void SetIsRvCard(bool value);

    /// A login has delivered the scratch state (the card flow can start).
    bool Received() const { return m_Received; }
    /// Takes the login's scratch state (and its config into the registered ScratcherConfig).
    void InitServerData(const LoginProtocol::ScratchInfo& info);
    /// Start of an exchange: a Finish ends the video card; every mode clears RvWatched.
    void Reset(E_ScratchDataUpdateMode mode);

private:
    friend class DataSingleton<ScratcherData>;
    ScratcherData() = default;

    ObservableValue<int> m_Count{0};
    ObservableValue<int> m_ViewCount{0};
    ObservableValue<bool> m_RvWatched{false};
    ObservableValue<bool> m_IsEgg{false};
    ObservableValue<bool> m_IsCD{false};
    ObservableValue<int> m_FreeCount{0};
    DateTime m_RestoreTime = FromTicks(0);
    DateTime m_FreshTime = FromTicks(0);
    bool m_Received = false;
};

}  // namespace tindra
