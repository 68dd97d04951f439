#pragma once

#include <memory>
#include <string>

#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace tindra {

/// Card pictures: symbols and backgrounds by their catalogue keys, and how many backgrounds there are
/// (shipped ones and the downloadable ones the preload found). Main thread only.
struct ScratcherUtils {
    static inline int remoteCount = 0;
    static inline int inPackageCount = 10;

    /// A background number over the whole range 1…inPackageCount + remoteCount (the newest included).
    static int NextBackgroundNumber();

    /// The symbol's picture (the grey one for decoys); null when it cannot be loaded.
    static engine::Task<std::shared_ptr<const engine::Sprite>> GetIconSprite(std::string theme, int index,
                                                                             bool gray);
    /// A card background drawn from the whole range; null when it cannot be loaded.
    static engine::Task<std::shared_ptr<const engine::Texture>> GetNextScratcherBG();

    /// Starts PreloadAllBGAsync in the UI manager's scope without waiting (the start-up preload step).
    static void PreloadAllBG();
    /// Loads the downloadable backgrounds (numbered from inPackageCount + 1) one by one so they are cached,
    /// widening the drawn range by each one found; stops at the first that cannot be loaded. Runs once per
    /// process: later calls return at once.
    static engine::Task<void> PreloadAllBGAsync();
    /// Forgets the preload and the backgrounds it found, for tests that run it again.
    static void ResetPreloadForTests();

private:
    static inline bool m_Preloading = false;
};

}  // namespace tindra
