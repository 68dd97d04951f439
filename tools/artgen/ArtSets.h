#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Fonts.h"
#include "tools/artgen/OutputSet.h"

namespace artgen {

// Where the pictures go, relative to the repository root.
inline constexpr const char* kAddressableTextures = "assets/Addressables/Textures/ScratherTextures";
inline constexpr const char* kAtlasFolder = "assets/Resources/Textures/_Atlas";
inline constexpr const char* kContactSheet = "docs/screenshots/art-contact-sheet.png";

/// One symbol theme of the scratch cells; icons are numbered from 1 in this order.
struct SymbolTheme {
    std::string name;
    std::vector<std::string> emoji;
};

/// The themes in the order the scratch configuration lists them.
const std::vector<SymbolTheme>& SymbolThemes();

/// Number of card backgrounds shipped with the app, and of those served by the download group.
inline constexpr int kInPackageBackgrounds = 10;
inline constexpr int kRemoteBackgrounds = 3;

// Each Build function draws one set and adds its files to the output.
void BuildSymbolThemes(Fonts& fonts, OutputSet& out);
void BuildCardBackgrounds(Fonts& fonts, OutputSet& out);
void BuildUiAtlas(Fonts& fonts, OutputSet& out);
void BuildRewardsAtlas(Fonts& fonts, OutputSet& out);
void BuildWheelAtlas(Fonts& fonts, OutputSet& out);
void BuildAvatarAtlas(Fonts& fonts, OutputSet& out);
void BuildRaffleAtlas(Fonts& fonts, OutputSet& out);
void BuildMallAtlas(Fonts& fonts, OutputSet& out);
void BuildTasksAtlas(Fonts& fonts, OutputSet& out);
void BuildCommunityAtlas(Fonts& fonts, OutputSet& out);
/// Draws one sheet showing every picture of the set, from what the others added.
void BuildContactSheet(Fonts& fonts, OutputSet& out);

}  // namespace artgen
