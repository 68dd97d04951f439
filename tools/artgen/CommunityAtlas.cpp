/*
 * Draws the medals, icons and stretchable tiles of the community screens and packs them into the
 * Community atlas. Each icon function starts from an empty square image and paints shapes from
 * back to front, so later fills hide parts of earlier ones. Icon positions are fractions of the
 * image side with y growing downwards, which lets one function serve several sizes. The names
 * given to Add must differ from one another, because Pack throws on a repeat.
 */
#include <string>

#include "tools/artgen/ArtSets.h"
#include "tools/artgen/Currency.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Shape.h"
#include "tools/artgen/UiKit.h"

namespace artgen {

using namespace palette;

namespace {

/// A ribboned medal with its place on the disc.
Image RankMedal(Fonts& fonts, int size, Rgba metal, const char* place) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    // The ribbons run down to 0.46 of the height while the disc starts at 0.28, so the disc, drawn
    // later, covers their lower ends.
    const Shape left =
        Polygon({{s * 0.28f, 0}, {s * 0.46f, 0}, {s * 0.56f, s * 0.42f}, {s * 0.38f, s * 0.46f}});
    const Shape right =
        Polygon({{s * 0.54f, 0}, {s * 0.72f, 0}, {s * 0.62f, s * 0.46f}, {s * 0.44f, s * 0.42f}});
    Fill(image, left, Vertical(0, s * 0.46f, Hex(0xFF6B7D), kRedDeep));
    Fill(image, right, Vertical(0, s * 0.46f, Hex(0x5FA8FF), kBlueDeep));
    const Shape disc = Circle(s * 0.5f, s * 0.62f, s * 0.34f);
    Shadow(image, disc, kShadow, s * 0.04f, 0, s * 0.03f);
    Fill(image, disc, Vertical(s * 0.28f, s * 0.96f, Lighter(metal, 0.45f), Darker(metal, 0.3f)));
    // This gradient runs from dark to light, opposite to the disc around it, which makes the inner
    // face look sunken.
    Fill(image, Circle(s * 0.5f, s * 0.62f, s * 0.26f),
         Vertical(s * 0.36f, s * 0.88f, Darker(metal, 0.15f), Lighter(metal, 0.3f)));
    Fill(image, Outline(Circle(s * 0.5f, s * 0.62f, s * 0.3f), s * 0.02f), Solid(kWhite.WithAlpha(0.45f)));
    // The whole-number sizes are cut, not rounded: at 96 the text size is 32 and the value after
    // the dark metal is 2 + 1 = 3. The added 1 keeps that value above zero for small medals.
    TextStyle style{Face::Black,         static_cast<int>(s * 0.34f),     Solid(kWhite),
                    Darker(metal, 0.5f), static_cast<int>(s * 0.03f) + 1, kShadow,
                    s * 0.015f};
    fonts.DrawText(image, place, s * 0.5f, s * 0.63f, style);
    return image;
}

/// Two friends side by side with a plus badge.
Image InviteIcon(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    auto person = [&](float cx, Rgba colour) {
        const Shape head = Circle(cx, s * 0.34f, s * 0.13f);
        const Shape body = RoundRect(cx - s * 0.2f, s * 0.5f, s * 0.4f, s * 0.34f, s * 0.16f);
        // Head and body cast one joint shadow before either is filled, so neither part throws a
        // shadow on the other.
        Shadow(image, Union(head, body), kShadow, s * 0.03f, 0, s * 0.02f);
        Fill(image, body, Vertical(s * 0.5f, s * 0.84f, Lighter(colour, 0.25f), Darker(colour, 0.2f)));
        Fill(image, head, Vertical(s * 0.2f, s * 0.48f, Hex(0xFFE0C2), Hex(0xF2B98C)));
    };
    person(s * 0.36f, kBlue);
    // The bodies span 0.16 to 0.56 and 0.4 to 0.8 of the width, so the pink friend, drawn second,
    // stands in front of the blue one.
    person(s * 0.6f, kPink);
    const Shape badge = Circle(s * 0.8f, s * 0.76f, s * 0.15f);
    // The slightly larger white circle leaves a rim that separates the badge from the body behind
    // it.
    Fill(image, Grow(badge, s * 0.025f), Solid(kWhite));
    Fill(image, badge, Vertical(s * 0.61f, s * 0.91f, kGreenLight, kGreenDeep));
    // The two bars of the plus are both centred on the badge, at 0.8 across and 0.76 down.
    Fill(image, RoundRect(s * 0.72f, s * 0.74f, s * 0.16f, s * 0.04f, s * 0.02f), Solid(kWhite));
    Fill(image, RoundRect(s * 0.78f, s * 0.68f, s * 0.04f, s * 0.16f, s * 0.02f), Solid(kWhite));
    return image;
}

/// A three-step podium with the places on it.
Image PodiumIcon(Fonts& fonts, int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    // `x` is a block's left edge and `top` its upper edge. A smaller `top` means a taller block,
    // since all three end at 0.9: first place is 0.54 high, second 0.34 and third 0.24.
    struct Step {
        float x, top;
        Rgba colour;
        const char* place;
    } steps[] = {{0.08f, 0.56f, kBlue, "2"}, {0.36f, 0.36f, kGold, "1"}, {0.64f, 0.66f, kOrange, "3"}};
    for (const Step& step : steps) {
        // The width 0.28 equals the distance between the `x` values, so the blocks stand side by
        // side without gaps.
        const Shape block = RoundRect(s * step.x, s * step.top, s * 0.28f, s * (0.9f - step.top), s * 0.04f);
        Shadow(image, block, kShadow, s * 0.03f, 0, s * 0.02f);
        Fill(image, block,
             Vertical(s * step.top, s * 0.9f, Lighter(step.colour, 0.25f), Darker(step.colour, 0.2f)));
        TextStyle style{Face::Black, static_cast<int>(s * 0.18f), Solid(kWhite), Darker(step.colour, 0.45f),
                        2};
        fonts.DrawText(image, step.place, s * (step.x + 0.14f), s * (step.top + 0.12f), style);
    }
    // The star reaches down to 0.33 at most, just above the winner's block at 0.36.
    Fill(image, Star(s * 0.5f, s * 0.2f, s * 0.13f, s * 0.055f, 5),
         Vertical(s * 0.07f, s * 0.33f, kGoldLight, kGoldDeep));
    return image;
}

/// A golden cup with a star: the task list's lucky winner.
Image CupIcon(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const Shape bowl = Union(RoundRect(s * 0.24f, s * 0.14f, s * 0.52f, s * 0.2f, s * 0.04f),
                             Ellipse(s * 0.5f, s * 0.34f, s * 0.26f, s * 0.26f));
    // The ellipse bulges up to 0.08, above the rim at 0.14. Cutting the bowl at 0.14 removes that
    // dome and leaves a flat opening.
    const Shape cup = Intersect(bowl, RoundRect(0, s * 0.14f, s, s * 0.46f, 0));
    const Shape handles = Union(Outline(Circle(s * 0.22f, s * 0.32f, s * 0.1f), s * 0.04f),
                                Outline(Circle(s * 0.78f, s * 0.32f, s * 0.1f), s * 0.04f));
    const Shape stem = Union(RoundRect(s * 0.45f, s * 0.58f, s * 0.1f, s * 0.16f, s * 0.02f),
                             RoundRect(s * 0.3f, s * 0.72f, s * 0.4f, s * 0.12f, s * 0.04f));
    Shadow(image, Union(Union(cup, handles), stem), kShadow, s * 0.04f, 0, s * 0.03f);
    // The handles are full rings. Filling them before the cup lets the cup hide their inner parts,
    // so they seem attached to its sides.
    Fill(image, handles, Solid(kGoldDeep));
    Fill(image, stem, Vertical(s * 0.58f, s * 0.84f, kGold, kGoldEdge));
    Fill(image, cup, Vertical(s * 0.14f, s * 0.6f, kGoldLight, kGoldDeep));
    Fill(image, Star(s * 0.5f, s * 0.34f, s * 0.12f, s * 0.05f, 5), Solid(kWhite.WithAlpha(0.9f)));
    return image;
}

/// A phone with coins bursting out of it: the offer wall.
Image OfferWallIcon(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const Shape phone = RoundRect(s * 0.26f, s * 0.12f, s * 0.42f, s * 0.76f, s * 0.07f);
    Shadow(image, phone, kShadow, s * 0.04f, 0, s * 0.03f);
    Fill(image, phone, Vertical(s * 0.12f, s * 0.88f, Hex(0x4B3A8C), Hex(0x24185A)));
    Fill(image, RoundRect(s * 0.3f, s * 0.19f, s * 0.34f, s * 0.58f, s * 0.03f),
         Vertical(s * 0.19f, s * 0.77f, kCyan, kBlueDeep));
    Fill(image, Circle(s * 0.47f, s * 0.83f, s * 0.025f), Solid(kWhite.WithAlpha(0.7f)));
    // The coins come last and are centred on or beyond the phone's side edges, at 0.26 and 0.68,
    // so they overlap its body and seem to fly out.
    DrawCoin(image, s * 0.7f, s * 0.34f, s * 0.13f);
    DrawCoin(image, s * 0.76f, s * 0.6f, s * 0.11f);
    DrawCoin(image, s * 0.26f, s * 0.66f, s * 0.1f);
    return image;
}

/// Two overlapping sheets: copy.
Image CopyIcon(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    Fill(image, Outline(RoundRect(s * 0.16f, s * 0.12f, s * 0.44f, s * 0.52f, s * 0.08f), s * 0.07f),
         Solid(kWhite.WithAlpha(0.8f)));
    // The solid front sheet hides the corner of the outlined sheet it overlaps, which puts it in
    // front without a separate cut.
    const Shape front = RoundRect(s * 0.36f, s * 0.32f, s * 0.46f, s * 0.54f, s * 0.08f);
    Fill(image, front, Solid(kWhite));
    // The text lines share the front sheet's centre, 0.59 across.
    for (float y : {0.46f, 0.58f, 0.7f})
        Fill(image, RoundRect(s * 0.46f, s * y, s * 0.26f, s * 0.05f, s * 0.025f), Solid(kGreenDeep));
    return image;
}

/// A light row card with a violet rim; the own row is gold.
Image RowTile(Rgba top, Rgba bottom, Rgba rim) {
    // The gradient's end and the panel size are the same 96 pixels and must change together, or
    // the shading no longer spans the tile.
    return Panel(Vertical(0, 96, top, bottom), 96, 24, 6, rim);
}

/// A dashed box that holds the invitation code.
Image CodeBox(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const Shape box = RoundRect(s * 0.06f, s * 0.06f, s * 0.88f, s * 0.88f, s * 0.22f);
    Fill(image, box, Solid(Hex(0xFFF7DA)));
    Fill(image, Outline(box, s * 0.035f), Solid(kGoldDeep));
    return image;
}

}  // namespace

// The gifts tab, the invite page and the leaderboard read this atlas.
void BuildCommunityAtlas(Fonts& fonts, OutputSet& out) {
    AtlasBuilder atlas;
    atlas.Add({"medal_1", RankMedal(fonts, 96, kGold, "1"), {}});
    atlas.Add({"medal_2", RankMedal(fonts, 96, Hex(0xC9D2E3), "2"), {}});
    atlas.Add({"medal_3", RankMedal(fonts, 96, Hex(0xE08A4A), "3"), {}});
    // The same drawing as medal_1, rendered at 160 instead of scaled up, so its edges stay sharp.
    atlas.Add({"medal_winner", RankMedal(fonts, 160, kGold, "1"), {}});
    atlas.Add({"icon_invite", InviteIcon(128), {}});
    atlas.Add({"icon_leaderboard", PodiumIcon(fonts, 128), {}});
    atlas.Add({"icon_lucky_winner", CupIcon(128), {}});
    atlas.Add({"icon_offerwall", OfferWallIcon(128), {}});
    atlas.Add({"icon_copy", CopyIcon(64), {}});
    atlas.Add({"tile_row", RowTile(kWhite, Hex(0xF1ECFF), Hex(0xCDBFFF)), {36, 36, 36, 36}});
    atlas.Add({"tile_row_self", RowTile(Hex(0xFFF4C2), Hex(0xFFD866), kGoldDeep), {36, 36, 36, 36}});
    // An alpha of 0 makes the rim invisible, so this tile shows just its gradient.
    atlas.Add({"tile_gift", RowTile(Hex(0xFFFFFF), Hex(0xEDE6FF), Hex(0xFFFFFF, 0.0f)), {36, 36, 36, 36}});
    // The corner curve ends 0.28 * 96 = 26.9 pixels in, so a border of 30 holds it whole and
    // leaves a straight middle of 36 pixels to stretch.
    atlas.Add({"code_box", CodeBox(96), {30, 30, 30, 30}});
    out.AddAtlas(std::string(kAtlasFolder) + "/Community", atlas.Pack());
}

}  // namespace artgen
