#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/state/ConfigBase.h"
#include "protocol/JsonRecord.h"

namespace tindra {

/// One icon theme for the symbols on a card's cells: pictures Icons/{theme}/{n}.png and {n}_gray.png.
struct ScratcherIcon {
    std::string theme;
    /// Icons in the theme, numbered from 1.
    std::int32_t count = 0;
};
TINDRA_JSON_RECORD(ScratcherIcon, theme, count);

/// Scratch card tuning. The scratch state from the server overwrites the card counts, the rates and the
/// cool-down on the registered instance; `icons` and `eggCardCount` only come from the asset. Main thread.
class ScratcherConfig : public ConfigBase {
public:
    /// Icon themes the card cells draw their symbols from.
    std::vector<ScratcherIcon> icons;
    /// Cards per day, as the server last sent it.
    std::int32_t dailyCardCount = 60;
    /// Cards per cool-down period, as the server last sent it.
    std::int32_t cdCardCount = 30;
    /// Chance, once the free cards are used up, that the next card needs a rewarded video.
    float rvCardRate = 0.35f;
    /// Chance that a rewarded-video card turns into a lucky bonus card.
    float luckyCardRate = 0.2f;
    /// Cards granted by the easter egg, also the free-card count after one.
    std::int32_t eggCardCount = 10;
    /// Cool-down length in seconds, as the server last sent it.
    std::int32_t cdDuration = 28800;
    /// Free cards per day, as the server last sent it.
    std::int32_t freeCardCount = 0;

    /// Symbols the themes must hold so a card never has to repeat one from the symbol memory: a card's
    /// cells over each of the three answers remembered.
    static constexpr std::int32_t kSymbolsNeeded = 9 * 3;
    /// Logs an error when the themes hold fewer symbols (cards still play, repeating symbols).
    void Init() override;
};
TINDRA_JSON_CLASS_RECORD(ScratcherConfig, icons, dailyCardCount, cdCardCount, rvCardRate, luckyCardRate,
                         eggCardCount, cdDuration, freeCardCount);

}  // namespace tindra
