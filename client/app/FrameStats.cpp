/*
 * Gathers CPU time and redrawn pixels for each frame and prints a summary of them. BeginFrame and
 * EndFrame have to be called in pairs on one thread, since the clock they read belongs to the
 * calling thread. Every frame's sample is kept, which Print needs for the percentiles.
 */
#include "client/app/FrameStats.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <numeric>
#include <sys/resource.h>

namespace tindra::app {

namespace {
// Time spent asleep or waiting is not counted, so the pause between frames would not show up in
// it.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    // Adding 0.5 rounds to the nearest index: for 10 values, share 0.95 gives 0.95 * 9 + 0.5 =
    // 9.05, so index 9. nth_element reorders the values, hence the copy taken as parameter.
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}
}  // namespace

void FrameStats::BeginFrame() {
    m_FrameStart = ThreadCpuSeconds();
}

// The argument is a running total, stored as differences: totals of 500 and then 800 are kept as
// 500 and 300.
void FrameStats::EndFrame(std::uint64_t redrawnPixelsSoFar) {
    m_Cpu.push_back(ThreadCpuSeconds() - m_FrameStart);
    // The first frame's count includes everything drawn before it.
    m_Redrawn.push_back(m_Started ? redrawnPixelsSoFar - m_Pixels : redrawnPixelsSoFar);
    m_Pixels = redrawnPixelsSoFar;
    m_Started = true;
}

std::uint64_t FrameStats::PeakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
}

void FrameStats::Print(std::ostream& out) const {
    const double total = std::accumulate(m_Redrawn.begin(), m_Redrawn.end(), 0.0);
    const std::uint64_t most = m_Redrawn.empty() ? 0 : *std::ranges::max_element(m_Redrawn);
    const double maxCpu = m_Cpu.empty() ? 0.0 : *std::ranges::max_element(m_Cpu);
    out << std::fixed << std::setprecision(3) << "tindra stats: frames " << m_Cpu.size()
        << "\ntindra stats: CPU per frame ms p50 " << Percentile(m_Cpu, 0.5) * 1e3 << " p95 "
        << Percentile(m_Cpu, 0.95) * 1e3 << " max " << maxCpu * 1e3 << std::setprecision(0)
        << "\ntindra stats: redrawn pixels per frame mean "
        << (m_Redrawn.empty() ? 0.0 : total / static_cast<double>(m_Redrawn.size())) << " max " << most
        << std::setprecision(1) << "\ntindra stats: peak RSS MB "
        << static_cast<double>(PeakResidentBytes()) / (1024.0 * 1024.0) << "\n";
}

}  // namespace tindra::app
