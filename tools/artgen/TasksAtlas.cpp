#include "tools/artgen/ArtSets.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/GameArt.h"
#include "tools/artgen/Palette.h"

// The challenges list and its level wheel notice: row cards, track icons, level markers, the jackpot
// chest and the tip bubble.
namespace artgen {

using namespace palette;

namespace {

// A light card with a soft drop shadow and a thin violet rim; sliced, so rows of any width share it.
Image RowCard(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const Shape card = RoundRect(6, 4, s - 12, s - 14, 26);
    Shadow(image, card, kShadow, 6, 0, 4);
    Fill(image, card, Vertical(4, s - 10, Hex(0xFFFFFF), Hex(0xF1ECFF)));
    Fill(image, Outline(card, 2.5f), Solid(Hex(0xC9B8FF)));
    return image;
}

// The round badge behind a track icon.
Image IconDisc(Fonts& fonts, const char* emoji, Rgba light, Rgba deep, int size) {
    Image image(size, size);
    const float c = static_cast<float>(size) / 2;
    const Shape disc = Circle(c, c, c - 6);
    Shadow(image, disc, kShadow, 5, 0, 3);
    Fill(image, disc, Radial({c * 0.7f, c * 0.6f}, c * 1.3f, {{0, light}, {1, deep}}));
    Fill(image, Outline(disc, 3), Solid(kWhite.WithAlpha(0.85f)));
    const Image icon = EmojiIcon(fonts, emoji, size * 62 / 100);
    Composite(image, icon, (size - icon.Width()) / 2, (size - icon.Height()) / 2);
    return image;
}

// A level marker: an open violet ring for a level to come, a gold coin for one finished.
Image Marker(int size, bool done) {
    Image image(size, size);
    const float c = static_cast<float>(size) / 2;
    const Shape disc = Circle(c, c, c - 3);
    if (done) {
        Fill(image, disc,
             Radial({c * 0.7f, c * 0.6f}, c * 1.4f, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDeep}}));
        Fill(image, Outline(disc, 2), Solid(kGoldEdge));
    } else {
        Fill(image, disc, Solid(Hex(0xEDE6FF)));
        Fill(image, Outline(disc, 3), Solid(Hex(0xA58BFF)));
    }
    return image;
}

// The speech bubble of the jackpot tip, its tail at the top left; sliced around the middle.
Image TipBubble(int width, int height) {
    Image image(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Shape body = Union(RoundRect(4, 22, w - 8, h - 28, 20), Polygon({{34, 24}, {52, 2}, {70, 24}}));
    Shadow(image, body, kShadow, 5, 0, 3);
    Fill(image, body, Solid(Hex(0x2B1B5A, 0.94f)));
    Fill(image, Outline(body, 2), Solid(kGold.WithAlpha(0.9f)));
    return image;
}

// The jackpot chest: a treasure emoji on a burst of gold light.
Image JackpotChest(Fonts& fonts, int size) {
    Image image(size, size);
    const float c = static_cast<float>(size) / 2;
    Fill(
        image, Circle(c, c, c),
        Radial({c, c}, c,
               {{0, kGoldLight.WithAlpha(0.95f)}, {0.55f, kGold.WithAlpha(0.45f)}, {1, kGold.WithAlpha(0)}}));
    const Image chest = EmojiIcon(fonts, "💰", size * 64 / 100);
    Composite(image, chest, (size - chest.Width()) / 2, (size - chest.Height()) / 2);
    return image;
}

// The gold ribbon behind the page and notice titles; sliced along its middle.
Image Ribbon(int width, int height) {
    Image image(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Shape band = Polygon({{0, 8}, {w, 8}, {w - 18, h / 2 + 4}, {w, h}, {0, h}, {18, h / 2 + 4}});
    Shadow(image, band, kShadow, 5, 0, 4);
    Fill(image, band, Vertical(8, h, kGoldLight, kGoldDeep));
    Fill(image, Outline(band, 2), Solid(kGoldEdge));
    return image;
}

}  // namespace

void BuildTasksAtlas(Fonts& fonts, OutputSet& out) {
    AtlasBuilder atlas;
    atlas.Add({"task_row", RowCard(96), {34, 34, 34, 34}});
    atlas.Add({"task_icon_scratch", IconDisc(fonts, "🎫", kOrangeLight, kOrangeDeep, 112), {}});
    atlas.Add({"task_icon_lotto", IconDisc(fonts, "🎱", kBlueLight, kBlueDeep, 112), {}});
    atlas.Add({"task_icon_spin", IconDisc(fonts, "🎡", Hex(0xFF9BC4), kRedDeep, 112), {}});
    atlas.Add({"task_icon_raffle", IconDisc(fonts, "🎟️", kGreenLight, kGreenDeep, 112), {}});
    atlas.Add({"marker_open", Marker(40, false), {}});
    atlas.Add({"marker_done", Marker(40, true), {}});
    atlas.Add({"tip_bubble", TipBubble(128, 96), {40, 30, 40, 44}});
    atlas.Add({"jackpot_chest", JackpotChest(fonts, 240), {}});
    atlas.Add({"ribbon", Ribbon(160, 72), {40, 20, 40, 20}});
    out.AddAtlas(std::string(kAtlasFolder) + "/Tasks", atlas.Pack());
}

}  // namespace artgen
