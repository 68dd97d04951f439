#pragma once

#include <cstdint>

namespace engine {

class FrameLoop;

/// Runs the UI layout once per frame in the Layout phase: finds the nodes whose RectTransform (or layout
/// setting, text, child set) changed since the last pass and rebuilds only the layouts they belong to.
/// While it exists, local-position tweens go through the UI's rectangle maths. One at a time; create it
/// after the loop and the scene world, destroy it before them. Main thread only.
class LayoutSystem {
public:
    explicit LayoutSystem(FrameLoop& loop);
    ~LayoutSystem();
    LayoutSystem(const LayoutSystem&) = delete;
    LayoutSystem& operator=(const LayoutSystem&) = delete;

    /// One layout pass now (the Layout phase calls this). Returns how many subtrees were rebuilt.
    int RunLayout();

private:
    FrameLoop& m_Loop;
    std::uint64_t m_PhaseId = 0;
};

}  // namespace engine
