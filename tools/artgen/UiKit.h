#pragma once

#include "tools/artgen/Fonts.h"
#include "tools/artgen/Image.h"

// The pieces the atlases are made of. Each returns a new picture; sizes are in pixels at the
// 720 × 1280 reference screen.
namespace artgen {

/// A glossy 9-slice button: a pill body with a darker lip below and a highlight band on top.
Image GlossyButton(Rgba base, int width, int height);
/// A rounded panel with a soft shadow inside a `shadow`-pixel margin.
Image Panel(Paint fill, int size, float radius, float shadow, Rgba stroke = {0, 0, 0, 0});
/// A plain white rounded rectangle (for tinting).
Image WhiteRounded(int size, float radius);

/// A white glyph icon with a soft shadow (close cross, arrows, plus, minus, tick, menu...).
enum class Glyph { Close, Back, Forward, Plus, Minus, Tick, Menu, Info, Play };
Image GlyphIcon(Glyph glyph, int size, Rgba colour);
/// A coloured disc with a white glyph on it (the red close button, the green tick).
Image RoundGlyphButton(Glyph glyph, int size, Rgba base);
/// A ring of fading dots, the busy indicator.
Image Spinner(int size);
/// A five-pointed gold star.
Image GoldStar(int size);
/// A four-pointed white sparkle with a glow.
Image Sparkle(int size);
/// A soft radial light and a burst of rays, behind rewards.
Image Glow(int size, Rgba colour);
Image RayBurst(int size, Rgba colour, int rays);

// Game things, drawn at `size` inside a square picture unless said otherwise.
Image ScratchCardIcon(int size);
Image MiniWheel(int size);
Image FreeSpinIcon(Fonts& fonts, int size);
/// A glossy lottery ball of the colour; `number` is drawn when not empty.
Image LottoBall(Fonts& fonts, int size, Rgba colour, const char* number = "");
/// A dashed empty ball slot.
Image BallSlot(int size);
/// A raffle ticket `width` wide (height 0.55 × width) with perforations and a label.
Image Ticket(Fonts& fonts, int width, Rgba colour, const char* label);
Image GiftBox(int size, Rgba box, Rgba ribbon);
/// A generic wallet (no brand): a blue purse with a card and a clasp.
Image Wallet(int size);
/// A generic gift card: coloured card with a chip-like stripe and a label; no brand logos.
Image GiftCard(Fonts& fonts, int width, Rgba colour, const char* label);
/// The five bottom tab icons, coloured (selected) or grey (unselected).
enum class Tab { Scratch, Spin, Lotto, Raffle, Gifts };
Image TabIcon(Fonts& fonts, Tab tab, int size, bool selected);

/// Greyscale version of a picture, lightened (unselected and disabled looks).
Image Desaturated(const Image& source, float lighten);

}  // namespace artgen
