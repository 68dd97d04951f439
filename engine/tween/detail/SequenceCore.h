#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/detail/TweenCore.h"

namespace engine::detail {

/// A timeline of child tweens and callbacks. Each frame it is shown at a position, and every child is
/// shown at (position − its start), clamped to its span — so a child that ends mid-frame hands the rest
/// of the frame to whatever follows, and the values at a given time do not depend on the frame rate.
/// Children are visited in start order, so a later child that starts where an earlier one ended reads
/// the earlier one's end value as its start. Loops restart only.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(0.0) {}

    void AddTween(double at, std::shared_ptr<TweenCore> child);
    void AddCallback(double at, std::function<void()> callback);
    void AddInterval(double seconds);
    /// Where Append puts the next entry: the end of the timeline.
    double End() const { return settings.duration; }
    /// Where Join puts the next entry: the start of the last one added.
    double LastStart() const { return m_LastStart; }
    bool SupportsLoopType(LoopType type) const override { return type == LoopType::Restart; }

protected:
    void Startup() override {}
    void Render(std::int64_t loop, double position) override;
    void RewindValues() override;
    void KillChildren() override;

private:
    struct Entry {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool visited = false;  // shown (or called) in the current loop
        double shownAt = 0.0;
    };

    void Insert(Entry entry);
    void Forward(double from, double to);
    void ShowAt(double position);
    void RewindEntries();

    std::vector<Entry> m_Entries;  // by start time; equal starts keep insertion order
    double m_LastStart = 0.0;
};

}  // namespace engine::detail
