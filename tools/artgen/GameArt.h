#pragma once

#include "tools/artgen/Fonts.h"
#include "tools/artgen/Image.h"

// Larger pictures of the game screens: tile backgrounds, badges and the tips popup illustrations.
namespace artgen {

enum class TileState { UnCheck, Checking, Checked };

/// A 9-slice check-in tile background for the state.
Image CheckInTile(TileState state, int size);
/// A coloured 9-slice card (raffle cells, rows): gradient, light rim and a shine on top.
Image ColourCard(Rgba colour, int size, float radius);
/// The paper under the scratch cover (9-slice) and one cell of its grid (9-slice).
Image CardFace(int size);
Image CardCell(int size);
/// Rays, glow and stars behind a cover prize; `level` 0, 1, 2 for small, middle, large prizes.
Image PrizeBurst(int size, int level);
/// A gold starburst badge with a word on a ribbon.
Image StarBadge(Fonts& fonts, int size, const char* word);
/// A red tag reading the word (the raffle "free" badge).
Image Tag(Fonts& fonts, int width, Rgba colour, const char* word);
/// A toggle switch, on (green) or off (grey).
Image Switch(int width, bool on);
/// A 9-slice progress bar track or fill.
Image ProgressBar(int width, int height, bool fill);
/// A gold ring for avatars.
Image AvatarFrame(int size);
/// The tips popup title pictures.
Image TipsNetwork(Fonts& fonts, int width, int height);
Image TipsVideo(Fonts& fonts, int width, int height);
Image TipsOfferWall(Fonts& fonts, int width, int height);
/// An emoji fitted into a size × size picture with a soft shadow.
Image EmojiIcon(Fonts& fonts, const char* emoji, int size);

}  // namespace artgen
