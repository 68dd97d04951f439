#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

namespace tindra::app {

/// What `tindra --stats` prints at exit: frames run, the main thread's CPU time per frame (p50, p95,
/// max), pixels redrawn per frame and the process's peak resident memory. Main thread only.
class FrameStats {
public:
    /// Call before a frame's work.
    void BeginFrame();
    /// Call after it, with the canvas renderer's running count of redrawn pixels.
    void EndFrame(std::uint64_t redrawnPixelsSoFar);

    std::size_t Frames() const { return m_Cpu.size(); }
    void Print(std::ostream& out) const;

    /// The process's peak resident memory so far, in bytes (0 when the system does not say).
    static std::uint64_t PeakResidentBytes();

private:
    double m_FrameStart = 0.0;
    std::uint64_t m_Pixels = 0;
    bool m_Started = false;
    std::vector<double> m_Cpu;  // seconds per frame
    std::vector<std::uint64_t> m_Redrawn;
};

}  // namespace tindra::app
