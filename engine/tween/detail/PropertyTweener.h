#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Vector2.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::detail {

/// Drives one value (float or Vector2) from the getter's value at start-up to `end`. The getter runs once,
/// when the delay is over; the setter on every frame the tween is shown.
template <typename V>
class PropertyTweener final : public TweenCore {
public:
    PropertyTweener(std::function<V()> getter, std::function<void(V)> setter, V end, double duration)
        : TweenCore(duration), m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_End(end) {}

protected:
    void Startup() override { m_Start = m_Getter ? m_Getter() : V{}; }

    void Render(std::int64_t loop, double position) override {
        double fraction = settings.duration > 0.0 ? position / settings.duration : 1.0;
        V from = m_Start;
        V to = m_End;
        if (settings.loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0 - fraction;
        if (settings.loopType == LoopType::Incremental) {
            V change = m_End - m_Start;
            from = m_Start + change * static_cast<float>(loop);
            to = from + change;
        }
        auto eased = static_cast<float>(Evaluate(settings.ease, fraction));
        // The end value itself, not a + (b − a)·1, so a tween lands exactly on its target.
        Write(eased == 1.0f ? to : LerpUnclamped(from, to, eased));
    }

    void RewindValues() override { Write(m_Start); }

private:
    void Write(V value) {
        if (m_Setter) m_Setter(value);
    }

    std::function<V()> m_Getter;
    std::function<void(V)> m_Setter;
    V m_Start{};
    V m_End{};
};

}  // namespace engine::detail
