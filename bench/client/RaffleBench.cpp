// The raffle tab with its four cells counting down, beside the same main page with no countdown on it
// (the gifts tab in front, no raffles). The manual clock steps one second a frame, so every frame
// changes the four countdown texts: the worst case of the tab. The sixtieth-of-a-second variant is the
// frame as a device shows it, where the texts change once in sixty frames. Run them interleaved on one
// core, e.g.
//   taskset -c 2 client_bench --benchmark_filter='Raffle' --benchmark_repetitions=7
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "bench/client/AllocationCounter.h"
#include "bench/client/MainPageHost.h"
#include "client/net/ServerManager.h"
#include "client/net/SyncTime.h"
#include "client/raffle/RaffleCountdown.h"
#include "client/raffle/RaffleData.h"
#include "client/raffle/UIRaffle.h"
#include "client/raffle/UIRaffleCell.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/ui/Text.h"

namespace tindra {
namespace {

using ::bench::MainPageHost;

// The login's raffles, every draw weeks away so none falls due while a benchmark runs.
void FillRaffles(int64_t now) {
    RaffleInfo info;
    info.config = {{1, "Hourly", 1, 1, 50, 10, 10},
                   {2, "Daily", 10, 24, 200, 20, 50},
                   {3, "Weekly", 50, 168, 500, 50, 100},
                   {4, "Monthly", 500, 720, 1000, 50, 200}};
    info.ticker_list = {{1, 0, 0, static_cast<int32_t>(now + 20 * 86400 + 1745)},
                        {2, 6, 1, static_cast<int32_t>(now + 21 * 86400 + 742)},
                        {3, 12, 1, static_cast<int32_t>(now + 22 * 86400 + 61)},
                        {4, 0, 0, static_cast<int32_t>(now + 27 * 86400 + 12)}};
    info.free_wheel_config = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    RaffleData::Instance().InitServerData(info);
}

// The main page with `tab` in front; with `raffles` the login's four raffles are counting on the raffle
// tab (in front or beside it).
struct RafflePage {
    MainPageHost host;
    std::vector<engine::Text*> countdowns;
    std::string error;

    RafflePage(E_MainUI tab, bool raffles) {
        UIMainPage* page = host.mainPage.Get();
        if (page == nullptr) {
            error = "the main page template did not load";
            return;
        }
        // Filled once the device clock stands (the time service is refused while the page opens).
        const int64_t now = ServerManager::ServerTime().NowStamp();
        if (raffles) FillRaffles(now);
        page->SwitchTo(tab);
        for (int i = 0; i < 60; ++i) host.Frame();
        if (raffles) FindCountdowns(*page);
    }

    void Step(double seconds) {
        host.clock.Advance(seconds);
        host.loop.RunFrame();
    }

private:
    void FindCountdowns(UIMainPage& page) {
        auto* tab = dynamic_cast<UIRaffle*>(page.Page(E_MainUI::UIRaffle));
        engine::GameObject* content = tab ? tab->contentObject.Get() : nullptr;
        for (std::size_t i = 0; content != nullptr && i < content->ChildCount(); ++i)
            if (auto* cell = content->Child(i).GetComponent<UIRaffleCell>(); cell && cell->timeText.Get())
                countdowns.push_back(cell->timeText.Get());
        if (countdowns.size() != 4) {
            error = "the raffle tab shows " + std::to_string(countdowns.size()) + " countdowns, not 4";
            return;
        }
        // A second on the clock must change every countdown text, or the benchmark measures nothing.
        std::vector<std::string> before;
        for (engine::Text* text : countdowns) before.push_back(text->GetText());
        Step(1.0);
        for (std::size_t i = 0; i < countdowns.size(); ++i)
            if (countdowns[i]->GetText() == before[i] || before[i] == kRaffleNoDrawText)
                error = "countdown " + std::to_string(i) + " does not count (" + before[i] + ")";
    }
};

void RunFrames(benchmark::State& state, E_MainUI tab, bool raffles, double step) {
    RafflePage page(tab, raffles);
    if (!page.error.empty()) return state.SkipWithError(page.error.c_str());
    const std::uint64_t before = ::bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        page.Step(step);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(::bench::AllocationCount() - before) /
                                     static_cast<double>(frames == 0 ? 1 : frames);
}

void BM_RaffleTabFourCountdowns(benchmark::State& state) {
    RunFrames(state, E_MainUI::UIRaffle, true, 1.0);
}
BENCHMARK(BM_RaffleTabFourCountdowns)->Unit(benchmark::kMicrosecond);

void BM_RaffleTabFourCountdownsSixtiethStep(benchmark::State& state) {
    RunFrames(state, E_MainUI::UIRaffle, true, 1.0 / 60.0);
}
BENCHMARK(BM_RaffleTabFourCountdownsSixtiethStep)->Unit(benchmark::kMicrosecond);

// The raffles count beside the tab in front: what the hidden cells cost the other tabs.
void BM_RaffleHiddenBesideGiftsTab(benchmark::State& state) {
    RunFrames(state, E_MainUI::UIGifts, true, 1.0);
}
BENCHMARK(BM_RaffleHiddenBesideGiftsTab)->Unit(benchmark::kMicrosecond);

// The anchor: the same page and clock steps with no countdown anywhere.
void BM_RaffleNoneGiftsTab(benchmark::State& state) {
    RunFrames(state, E_MainUI::UIGifts, false, 1.0);
}
BENCHMARK(BM_RaffleNoneGiftsTab)->Unit(benchmark::kMicrosecond);

void BM_RaffleNoneGiftsTabSixtiethStep(benchmark::State& state) {
    RunFrames(state, E_MainUI::UIGifts, false, 1.0 / 60.0);
}
BENCHMARK(BM_RaffleNoneGiftsTabSixtiethStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tindra
