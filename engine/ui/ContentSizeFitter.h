#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {

/// Sizes its own node to the node's minimum or preferred size (from its text, image or layout group)
/// on each axis it fits; the anchors stay, sizeDelta changes. Runs in the Layout phase. Main thread only.
class ContentSizeFitter : public Component {
public:
    enum class FitMode : std::uint8_t { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return m_Horizontal; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return m_Vertical; }
    void SetVerticalFit(FitMode mode);
    FitMode Fit(int axis) const { return axis == 0 ? m_Horizontal : m_Vertical; }

protected:
    void OnEnable() override;

private:
    FitMode m_Horizontal = FitMode::Unconstrained;
    FitMode m_Vertical = FitMode::Unconstrained;
};

}  // namespace engine
