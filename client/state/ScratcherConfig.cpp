/*
 * Checks at initialisation that the icon themes together offer enough symbols.
 */
#include "client/state/ScratcherConfig.h"

#include "engine/core/Log.h"

namespace tindra {

void ScratcherConfig::Init() {
    std::int32_t symbols = 0;
    // A negative count adds nothing, so it cannot cancel another theme's icons: 20, 6 and -5 give
    // 26, one short of 27.
    for (const ScratcherIcon& theme : icons) symbols += theme.count > 0 ? theme.count : 0;
    if (symbols < kSymbolsNeeded)
        engine::Debug::LogError("ScratcherConfig: the icon themes hold " + std::to_string(symbols) +
                                " symbols, fewer than the " + std::to_string(kSymbolsNeeded) +
                                " the symbol memory can hold; cards will repeat symbols");
}

}  // namespace tindra
