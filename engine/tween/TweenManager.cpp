/*
 * Keeps the list of tweens and steps it once per frame from a phase callback registered with the
 * FrameLoop. Add stamps a tween with the current frame and appends it; Update moves each one by
 * its clock's delta through Goto, then finishes it at its end, or kills it when its target is gone
 * or Goto fails. Entries that are killed or nested stay in the list until the sweep at the end of
 * Update, so the loops have to skip them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {

namespace {
TweenManager* g_CurrentManager = nullptr;

// Nested counts as gone because a sequence drives its children itself; advancing them here too
// would move them twice.
bool IsGone(const std::shared_ptr<detail::TweenCore>& core) {
    return core->IsKilled() || core->nested;
}
}  // namespace

TweenManager::TweenManager(FrameLoop& loop) : m_Loop(loop) {
    ENGINE_ASSERT(g_CurrentManager == nullptr, "only one TweenManager may exist at a time");
    g_CurrentManager = this;
    m_PhaseId = loop.AddPhaseCallback(FramePhase::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() {
    ENGINE_ASSERT(FrameLoop::Current() == &m_Loop, "destroy the TweenManager before its FrameLoop");
    // The callback captures `this`, so it has to go before the members do.
    m_Loop.RemovePhaseCallback(m_PhaseId);
    // OnKill may start tweens; index loop, and those die here too.
    for (std::size_t i = 0; i < m_Tweens.size(); ++i) {
        auto core = m_Tweens[i];
        if (!core->nested) core->Kill(KillMode::Stop);
    }
    m_Tweens.clear();
    // Cleared last, so OnKill callbacks run by the loop above can still reach the manager through
    // Get.
    g_CurrentManager = nullptr;
}

TweenManager* TweenManager::Current() {
    return g_CurrentManager;
}

TweenManager& TweenManager::Get() {
    ENGINE_ASSERT(g_CurrentManager != nullptr, "no TweenManager exists; create one before starting tweens");
    return *g_CurrentManager;
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    // Update skips a tween whose stamp equals the current frame: one added in frame 10 first moves
    // in frame 11.
    core->createdFrame = m_Loop.GetTime().frameCount;
    m_Tweens.push_back(std::move(core));
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_Tweens.begin(), m_Tweens.end(), [](const auto& core) { return !IsGone(core); }));
}

int TweenManager::KillTweensOf(HandleId target, KillMode mode) {
    int killed = 0;
    // The size is read again on each pass, so a matching tween started by a callback of Kill is
    // killed and counted too.
    for (std::size_t i = 0; i < m_Tweens.size(); ++i) {
        auto core = m_Tweens[i];
        if (IsGone(core) || !core->settings.hasTarget || core->settings.target != target) continue;
        core->Kill(mode);
        ++killed;
    }
    return killed;
}

void TweenManager::Update() {
    const auto& time = m_Loop.GetTime();
    // Tweens added meanwhile (by callbacks) sit past `count` and wait for the next frame.
    std::size_t count = m_Tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto core = m_Tweens[i];  // a copy: callbacks may add tweens and move the vector
        if (IsGone(core) || !core->playing || core->createdFrame == time.frameCount) continue;
        if (core->TargetGone()) {
            core->Kill(KillMode::Stop);
            continue;
        }
        bool scaled = core->settings.timeKind == TimeKind::Scaled;
        core->elapsed += scaled ? time.deltaTime : time.unscaledDeltaTime;
        if (!core->Goto(core->elapsed)) {
            // Goto returned false because user code threw; killing the tween keeps it from
            // throwing again every frame.
            core->Kill(KillMode::Stop);
            continue;
        }
        if (core->IsComplete()) core->Finish();
    }
    // Erasing waits until the loop is over, because removing entries earlier would shift the
    // indices it runs on.
    std::erase_if(m_Tweens, IsGone);
}

}  // namespace engine
