/*
 * Draws theme and icon pairs at random while avoiding those held in a short list of per-answer
 * maps, oldest first. ClearFirstCache opens the map for a new answer, RandomThemeIcon tests its
 * draws with CheckRepeat, and AddToChache records a symbol. Drawing records nothing by itself, so
 * a caller that wants no repeat within one answer must record each symbol before drawing the next.
 */
#include "client/scratch/ScratcherResultCreater.h"

#include <algorithm>
#include <random>

#include "client/state/GameConfig.h"
#include "client/state/ScratcherConfig.h"
#include "engine/core/Log.h"

namespace tindra {

namespace {

int DrawBetween(int first, int last) {
    static std::mt19937 generator{std::random_device{}()};
    // The distribution requires first <= last, so an inverted range such as 1 to 0 gives first.
    if (last < first) return first;
    return std::uniform_int_distribution<int>(first, last)(generator);
}

}  // namespace

void ScratcherResultCreater::ClearFirstCache() {
    // With maps A, B and C held, A is dropped and an empty map follows C, so B and C still block
    // repeats.
    if (m_ApearedCache.size() >= kAnswersRemembered) m_ApearedCache.erase(m_ApearedCache.begin());
    m_ApearedCache.emplace_back();
}

ItemViewData ScratcherResultCreater::RandomThemeIcon() {
    auto config = GameConfig::GetConfig<ScratcherConfig>();
    static const std::vector<ScratcherIcon> none;
    return RandomThemeIcon(config ? config->icons : none);
}

ItemViewData ScratcherResultCreater::RandomThemeIcon(const std::vector<ScratcherIcon>& icons) {
    if (icons.empty()) {
        engine::Debug::LogError("scratch symbols: no icon theme configured");
        return {};
    }
    ItemViewData drawn;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        // Whole ranges: every theme and every icon 1…count.
        const ScratcherIcon& entry = icons[DrawBetween(0, static_cast<int>(icons.size()) - 1)];
        drawn = {entry.theme, DrawBetween(1, entry.count)};
        if (!CheckRepeat(drawn.theme, drawn.index)) return drawn;
    }
    engine::Debug::LogWarning("scratch symbols: too few to avoid a repeat, " + drawn.theme + " " +
                              std::to_string(drawn.index) + " repeats");
    return drawn;
}

void ScratcherResultCreater::AddToChache(const std::string& theme, int index) {
    // A symbol may be recorded before the first ClearFirstCache; back() needs a map to exist.
    if (m_ApearedCache.empty()) m_ApearedCache.emplace_back();
    m_ApearedCache.back()[theme].push_back(index);
}

bool ScratcherResultCreater::CheckRepeat(const std::string& theme, int index) const {
    return std::any_of(m_ApearedCache.begin(), m_ApearedCache.end(), [&](const auto& map) {
        auto found = map.find(theme);
        return found != map.end() &&
               std::find(found->second.begin(), found->second.end(), index) != found->second.end();
    });
}

}  // namespace tindra
