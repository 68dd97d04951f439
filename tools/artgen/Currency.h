#pragma once

#include "tools/artgen/Fonts.h"
#include "tools/artgen/Image.h"

namespace artgen {

/// A gold token coin with a thick rim, an embossed star and a shine, centred on (cx, cy).
void DrawCoin(Image& image, float cx, float cy, float radius);
/// A green dollar note `width` wide (height 0.5 × width), rotated by `radians` about its centre.
void DrawBanknote(Image& image, Fonts& fonts, float cx, float cy, float width, float radians = 0.0f);
/// A few coins stacked and scattered, filling a size × size picture.
Image CoinPile(int size);
/// A fanned stack of notes with a paper band, filling a size × size picture.
Image CashStack(Fonts& fonts, int size);
/// A single gold coin icon.
Image CoinIcon(int size);
/// A single dollar-note icon.
Image CashIcon(Fonts& fonts, int size);
/// A bold green dollar sign with a light outline.
Image DollarSign(Fonts& fonts, int size);

}  // namespace artgen
