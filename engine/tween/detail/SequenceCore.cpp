#include "engine/tween/detail/SequenceCore.h"

#include <algorithm>

namespace engine::detail {

void SequenceCore::Insert(Entry entry) {
    auto at = std::upper_bound(m_Entries.begin(), m_Entries.end(), entry.start,
                               [](double start, const Entry& e) { return start < e.start; });
    m_LastStart = entry.start;
    m_Entries.insert(at, std::move(entry));
}

void SequenceCore::AddTween(double at, std::shared_ptr<TweenCore> child) {
    settings.duration = std::max(settings.duration, at + child->Span());
    Insert(Entry{at, std::move(child), {}});
}

void SequenceCore::AddCallback(double at, std::function<void()> callback) {
    settings.duration = std::max(settings.duration, at);
    Insert(Entry{at, nullptr, std::move(callback)});
}

void SequenceCore::AddInterval(double seconds) {
    settings.duration += std::max(0.0, seconds);
}

void SequenceCore::Render(std::int64_t loop, double position) {
    if (loop < m_Loop || (loop == m_Loop && position < m_Position)) {
        RewindEntries();
        Forward(0.0, position);
        return;
    }
    if (loop == m_Loop) {
        Forward(m_Position, position);
        return;
    }
    // Crossing loop ends: finish this loop, play any whole loops skipped by a long frame, then go on.
    Forward(m_Position, settings.duration);
    for (std::int64_t skipped = m_Loop + 1; skipped < loop && !IsKilled(); ++skipped) {
        RewindEntries();
        Forward(0.0, settings.duration);
    }
    RewindEntries();
    Forward(0.0, position);
}

void SequenceCore::Forward(double from, double to) {
    // Stop at every start, delay end and end inside the step, so that within one long frame things still
    // happen in time order (a callback at 0.1 s before a tween that ends at 0.2 s).
    std::vector<double> stops;
    auto consider = [&](double time) {
        if (time > from && time < to) stops.push_back(time);
    };
    for (const auto& entry : m_Entries) {
        consider(entry.start);
        if (entry.tween) {
            consider(entry.start + entry.tween->settings.delay);
            consider(entry.start + entry.tween->Span());
        }
    }
    std::sort(stops.begin(), stops.end());
    for (double stop : stops) {
        ShowAt(stop);
        if (IsKilled()) return;
    }
    ShowAt(to);
}

void SequenceCore::ShowAt(double position) {
    for (std::size_t i = 0; i < m_Entries.size() && !IsKilled(); ++i) {
        Entry& entry = m_Entries[i];
        if (entry.start > position) break;
        if (!entry.tween) {
            if (!entry.visited) {
                entry.visited = true;
                InvokeGuarded(entry.callback, "sequence callback");
            }
            continue;
        }
        double local = std::min(position - entry.start, entry.tween->Span());
        if (entry.visited && local == entry.shownAt) continue;
        // A child bound to a destroyed target is left alone; the rest of the timeline plays on.
        if (entry.tween->TargetGone() || entry.tween->IsKilled()) continue;
        entry.visited = true;
        entry.shownAt = local;
        entry.tween->Goto(local);
        // Someone may await a nested tween; its end is reached here, not in the manager.
        if (entry.tween->IsComplete()) entry.tween->completion.TrySetResult();
    }
}

void SequenceCore::RewindEntries() {
    // Latest first, so where children share a target the earliest start value is what remains.
    for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it) {
        if (it->tween && it->visited) it->tween->Rewind();
        it->visited = false;
    }
}

void SequenceCore::RewindValues() {
    RewindEntries();
}

void SequenceCore::KillChildren() {
    for (auto& entry : m_Entries) {
        if (entry.tween) entry.tween->Kill(KillMode::Stop);
    }
}

}  // namespace engine::detail
