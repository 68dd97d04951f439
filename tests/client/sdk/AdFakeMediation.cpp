/*
 * Plays the part of an ad SDK: each load or show is recorded, then answered by a job that makes a
 * series of listener callbacks. Dispatch queues that job for the worker or, in inline mode, runs
 * it on the spot, while Raise goes to the queue in both modes. Run takes jobs in the order they
 * were queued and Deliver makes the calls. m_Mutex is released before a job runs, so jobs and
 * listeners can use the double again.
 */
#include "tests/client/sdk/AdFakeMediation.h"

#include <utility>

#include "client/sdk/IAdListener.h"

namespace tindra::testing {

// The worker starts here and uses the other members at once, which works because m_Worker is
// declared last and so is built last.
FakeMediationAds::FakeMediationAds() : m_Worker([this] { Run(); }) {}

FakeMediationAds::~FakeMediationAds() {
    {
        // Set under the lock so the worker can't miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    // Returns once the worker has run the jobs still queued; the members they use must live until
    // then.
    m_Worker.join();
}

AdUnit FakeMediationAds::UnitOf(const std::string& placementName) {
    // A name not listed below counts as rewarded, so "Reward" gives a rewarded unit with the id
    // "unit-Reward".
    AdType type = AdType::rewarded;
    if (placementName == "Inter_win") type = AdType::inter;
    if (placementName == "ISOfferWall" || placementName == "FyberOfferWall") type = AdType::offerwall;
    return AdUnit{placementName, type, "unit-" + placementName, NetWorkSource::mediation, false};
}

void FakeMediationAds::SetLoaded(const std::string& placementName, bool loaded) {
    std::lock_guard lock(m_Mutex);
    m_Loaded[placementName] = loaded;
}

bool FakeMediationAds::IsLoaded(const std::string& placementName) const {
    std::lock_guard lock(m_Mutex);
    auto found = m_Loaded.find(placementName);
    // A placement that was never set counts as not loaded.
    return found != m_Loaded.end() && found->second;
}

void FakeMediationAds::Raise(Callback callback, const std::string& placementName) {
    AdUnit unit = UnitOf(placementName);
    {
        std::lock_guard lock(m_Mutex);
        m_Jobs.push_back([this, callback, unit] { Deliver(callback, unit); });
    }
    m_Wake.notify_all();
}

std::vector<std::string> FakeMediationAds::Calls() const {
    std::lock_guard lock(m_Mutex);
    return m_Calls;
}

std::vector<std::thread::id> FakeMediationAds::CallbackThreads() const {
    std::lock_guard lock(m_Mutex);
    return m_CallbackThreads;
}

void FakeMediationAds::Record(const std::string& call) {
    std::lock_guard lock(m_Mutex);
    m_Calls.push_back(call);
}

void FakeMediationAds::Load(const std::string& operation, const std::string& placementName) {
    Record(operation + ":" + placementName);
    if (!m_LoadsSucceed) return;
    // The placement becomes loaded inside the job, so in worker mode it may still be unready when
    // this call returns.
    Dispatch({Callback::Ready}, placementName, true);
}

void FakeMediationAds::ShowRewardedVideo(const std::string& placementName) {
    Show("ShowRewardedVideo", placementName,
         {Callback::Shown, Callback::Opened, Callback::Playended, Callback::Rewared, Callback::Closed});
}

void FakeMediationAds::ShowInterstitial(const std::string& placementName) {
    Show("ShowInterstitial", placementName, {Callback::Shown, Callback::Opened, Callback::Closed});
}

void FakeMediationAds::ShowOfferWall(const std::string& placementName) {
    Show("ShowOfferWall", placementName, {Callback::Shown, Callback::Opened, Callback::Closed});
}

void FakeMediationAds::Show(const std::string& operation, const std::string& placementName,
                            std::vector<Callback> sequence) {
    Record(operation + ":" + placementName);
    if (!IsLoaded(placementName)) {
        Dispatch({Callback::Error}, placementName, false);
        return;
    }
    // The ad is used up before the first callback, so a listener that asks during Shown already
    // finds it not ready.
    SetLoaded(placementName, false);
    Dispatch(std::move(sequence), placementName, false);
}

void FakeMediationAds::Dispatch(std::vector<Callback> sequence, const std::string& placementName,
                                bool loadedAfter) {
    AdUnit unit = UnitOf(placementName);
    auto job = [this, sequence = std::move(sequence), unit, loadedAfter] {
        // Comes before the callbacks so that a listener can show the ad straight from Ready.
        if (loadedAfter) SetLoaded(unit.name, true);
        for (Callback callback : sequence) Deliver(callback, unit);
    };
    if (m_Inline) {
        job();
        return;
    }
    {
        std::lock_guard lock(m_Mutex);
        m_Jobs.push_back(std::move(job));
    }
    m_Wake.notify_all();
}

void FakeMediationAds::Deliver(Callback callback, const AdUnit& unit) {
    // Inline callbacks come from inside the listener's own drain, so they must not wait for the worker.
    std::unique_lock<std::mutex> inFlight;
    if (!m_Inline) inFlight = std::unique_lock(m_ListenerMutex);
    // Read after taking the lock, so a worker job that had to wait for SetAdListener sees the new
    // value.
    IAdListener* listener = m_Listener.load();
    if (listener == nullptr) return;
    {
        // Released before the listener is called, because the listener may load or show again,
        // which takes this same lock.
        std::lock_guard lock(m_Mutex);
        m_CallbackThreads.push_back(std::this_thread::get_id());
    }
    switch (callback) {
        case Callback::Ready:
            listener->Ready(unit);
            break;
        case Callback::Shown:
            listener->Shown(unit);
            break;
        case Callback::Opened:
            listener->Opened(unit);
            break;
        case Callback::Clicked:
            listener->Clicked(unit);
            break;
        case Callback::Closed:
            listener->Closed(unit);
            break;
        case Callback::Rewared:
            listener->Rewared(unit);
            break;
        case Callback::Playended:
            listener->Playended(unit);
            break;
        case Callback::Error:
            listener->Error(unit, 509, "no fill");
            break;
    }
}

void FakeMediationAds::SetAdListener(IAdListener* listener) {
    // Don't call this from a worker callback: that thread already holds the mutex and would block
    // itself.
    std::lock_guard inFlight(m_ListenerMutex);
    m_Listener = listener;
}

void FakeMediationAds::SetUserId(const std::string& userId) {
    Record("SetUserId:" + userId);
}

void FakeMediationAds::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stop || !m_Jobs.empty(); });
            // Reached with an empty queue only when stopping, so jobs queued before the stop still
            // run.
            if (m_Jobs.empty()) return;
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
        }
        job();
    }
}

}  // namespace tindra::testing
