#include "tools/artgen/ArtSets.h"
#include "tools/artgen/Currency.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/UiKit.h"

namespace artgen {

using namespace palette;

// The reward popup names its pictures after the reward kinds, and the prize wheels name theirs
// "icon_" + the wheel prize kind; both read this atlas.
void BuildRewardsAtlas(Fonts& fonts, OutputSet& out) {
    AtlasBuilder atlas;
    atlas.Add({"Coin", CoinPile(200), {}});
    atlas.Add({"Cash", CashStack(fonts, 200), {}});
    atlas.Add({"ScratchCard", ScratchCardIcon(200), {}});
    atlas.Add({"FreeSpin", FreeSpinIcon(fonts, 200), {}});
    atlas.Add({"icon_Coin", CoinPile(96), {}});
    atlas.Add({"icon_Cash", CashStack(fonts, 96), {}});
    atlas.Add({"icon_FreeSpin", FreeSpinIcon(fonts, 96), {}});
    atlas.Add({"icon_Hourly", Ticket(fonts, 112, kBlue, "HOURLY"), {}});
    atlas.Add({"icon_Daily", Ticket(fonts, 112, kGreen, "DAILY"), {}});
    atlas.Add({"icon_Weekly", Ticket(fonts, 112, kOrange, "WEEKLY"), {}});
    atlas.Add({"icon_Monthly", Ticket(fonts, 112, kViolet, "MONTHLY"), {}});
    out.AddAtlas(std::string(kAtlasFolder) + "/Rewards", atlas.Pack());
}

}  // namespace artgen
