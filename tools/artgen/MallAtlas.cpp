/*
 * Paints reward cards with one shared routine and packs them into a single atlas. A card is
 * described by its colours and two strings, while the layout is written as fractions of the card
 * width, so changing the width rescales the picture as a whole. BuildMallAtlas gathers the
 * finished images in an AtlasBuilder and passes the packed sheet to the OutputSet, which does the
 * encoding.
 */
#include "tools/artgen/ArtSets.h"
#include "tools/artgen/Atlas.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Shape.h"
#include "tools/artgen/UiKit.h"

namespace artgen {

using namespace palette;

namespace {

struct CardLook {
    Rgba top;
    Rgba bottom;
    Rgba ink;     // brand name and small print
    Rgba accent;  // the stripe and the chip
};

/// A plain reward card: a gradient face, a stripe, a chip, the brand name as text and "GIFT CARD".
Image MallCard(Fonts& fonts, int width, const CardLook& look, const char* brand, const char* line) {
    const float w = static_cast<float>(width);
    // A width of 360 gives 226.8 here; the image is cut to 226 rows, while the layout below keeps
    // working from the fraction.
    const float h = w * 0.63f;
    Image image(width, static_cast<int>(h));
    const float m = w * 0.035f;
    const Shape card = RoundRect(m, m * 0.6f, w - 2 * m, h - 2 * m, w * 0.07f);
    // The shadow has to come before the face, because later fills paint over earlier ones.
    Shadow(image, card, kShadow, m, 0, m * 0.45f);
    Fill(image, card, Linear({0, 0}, {w, h}, {{0, look.top}, {1, look.bottom}}));
    // Both pale circles reach past the card's edge, so they are intersected with the card to keep
    // them inside its rounded outline.
    Fill(image, Intersect(card, Circle(w * 0.92f, h * 0.05f, w * 0.42f)), Solid(kWhite.WithAlpha(0.14f)));
    Fill(image, Intersect(card, Circle(w * 1.02f, h * 0.95f, w * 0.3f)), Solid(kWhite.WithAlpha(0.08f)));
    Fill(image, Intersect(card, RoundRect(m, h * 0.66f, w - 2 * m, h * 0.07f, 0)), Solid(look.accent));
    Fill(image, RoundRect(w * 0.1f, h * 0.2f, w * 0.14f, h * 0.18f, w * 0.025f),
         Vertical(h * 0.2f, h * 0.38f, kGoldLight, kGoldDeep));
    TextStyle brandStyle{Face::Black, static_cast<int>(h * 0.2f), Solid(look.ink), {0, 0, 0, 0},
                         0,           kShadow.WithAlpha(0.25f),   h * 0.012f};
    fonts.DrawText(image, brand, w * 0.5f, h * 0.5f, brandStyle);
    TextStyle lineStyle{Face::Bold,
                        static_cast<int>(h * 0.085f),
                        Solid(look.ink.WithAlpha(0.85f)),
                        {0, 0, 0, 0},
                        0,
                        {0, 0, 0, 0},
                        0};
    // Measured with the same face and size as lineStyle; if the two drift apart the line no longer
    // ends at its inset.
    const float lineWidth = static_cast<float>(fonts.Measure(Face::Bold, lineStyle.size, line));
    // Half the text width is taken off so that the right end stays put whatever the text: at width
    // 360 it falls at 360 - 12.6 - 25.2 = 322.2.
    fonts.DrawText(image, line, w - m - w * 0.07f - lineWidth / 2, h * 0.84f, lineStyle);
    return image;
}

}  // namespace

// The mall's reward cards: the catalogue, the detail page, the result popup and the records read them.
void BuildMallAtlas(Fonts& fonts, OutputSet& out) {
    AtlasBuilder atlas;
    const int width = 360;
    atlas.Add({"card_amazon",
               MallCard(fonts, width, {Hex(0x2C3E57), Hex(0x131A26), kWhite, kOrange}, "Amazon", "GIFT CARD"),
               {}});
    atlas.Add({"card_purlow_red",
               MallCard(fonts, width, {Hex(0xFF6B7A), Hex(0xC9203A), kWhite, kGold}, "Purlow", "GIFT CARD"),
               {}});
    atlas.Add({"card_purlow_blue",
               MallCard(fonts, width, {Hex(0x5AA8FF), Hex(0x1A5FD6), kWhite, kGold}, "Purlow", "GIFT CARD"),
               {}});
    atlas.Add({"card_paypal",
               MallCard(fonts, width, {Hex(0xFFFFFF), Hex(0xD6E8FF), Hex(0x003087), Hex(0x2F8CFF)}, "PayPal",
                        "CASH OUT"),
               {}});
    out.AddAtlas(std::string(kAtlasFolder) + "/Mall", atlas.Pack());
}

}  // namespace artgen
