#pragma once

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace tindra {

/// The drawing machine: the balls inside its drum ("Drum/Ball_*" children) tumble round it while it
/// runs; each turn of the drum is one cycle, told through OnCycleEnd.
class LottoDrawMachine : public engine::Component {
public:
    float cycleSeconds = 1.2f;
    float drumRadius = 110.0f;

    void Play();
    void Stop();
    bool IsPlaying() const { return m_Playing; }

    engine::Event<> OnCycleEnd;

    static void Register(engine::ComponentRegistry& registry);

protected:
    void Update() override;

private:
    void PlaceBalls();
    bool m_Playing = false;
    double m_Elapsed = 0;
};

}  // namespace tindra
