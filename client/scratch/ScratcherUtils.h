#pragma once

namespace tindra {

/// Card backgrounds: how many ship with the app and how many downloadable ones the preload found.
/// Main thread only.
struct ScratcherUtils {
    static inline int remoteCount = 0;
    static inline int inPackageCount = 10;

    /// A background number over the whole range 1…inPackageCount + remoteCount (the newest included).
    static int NextBackgroundNumber();
};

}  // namespace tindra
