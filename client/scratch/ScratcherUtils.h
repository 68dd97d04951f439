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
};

}  // namespace tindra
