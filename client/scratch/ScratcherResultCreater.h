#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/core/DataSingleton.h"
#include "client/scratch/ScratcherItemData.h"

namespace tindra {

struct ScratcherIcon;

/// Draws card symbols with a short memory: a symbol used in the newest answer or the two before it is not
/// drawn again. Lives for the process. Main thread only.
class ScratcherResultCreater : public DataSingleton<ScratcherResultCreater> {
public:
    /// Draws after which a repeat is accepted (with one warning) rather than drawing for ever.
    static constexpr int kMaxDraws = 100;
    /// Maps kept: the newest answer and the two before it.
    static constexpr std::size_t kAnswersRemembered = 3;

    /// Starts a new map for an answer carrying cards; drops the oldest beyond three.
    void ClearFirstCache();
    /// A symbol from the configured themes not in the memory (not recorded).
    ItemViewData RandomThemeIcon();
    /// The same from `icons`; every theme and every icon 1…count can be drawn.
    ItemViewData RandomThemeIcon(const std::vector<ScratcherIcon>& icons);
    /// Records a symbol in the newest map.
    void AddToChache(const std::string& theme, int index);
    /// The symbol is in some map of the memory.
    bool CheckRepeat(const std::string& theme, int index) const;

private:
    friend class DataSingleton<ScratcherResultCreater>;
    ScratcherResultCreater() = default;

    std::vector<std::map<std::string, std::vector<int>>> m_ApearedCache;
};

}  // namespace tindra
