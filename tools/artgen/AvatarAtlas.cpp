/*
 * Draws the round player pictures and packs them into the Avatars atlas. Disc supplies the shaded,
 * white-ringed background, and the silhouette or an emoji face is drawn over it. Sprites are named
 * by number, with 0 for the silhouette and the faces following in table order.
 */
#include "tools/artgen/ArtSets.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Palette.h"

namespace artgen {

using namespace palette;

namespace {

constexpr int kSize = 128;

Image Disc(Rgba colour) {
    Image image(kSize, kSize);
    const float c = kSize / 2.0f;
    Fill(
        image, Circle(c, c, c - 1),
        Radial({c * 0.7f, c * 0.6f}, kSize * 0.8f, {{0, Lighter(colour, 0.35f)}, {1, Darker(colour, 0.2f)}}));
    Fill(image, Outline(Circle(c, c, c - 4), 4), Solid(kWhite.WithAlpha(0.9f)));
    return image;
}

// Avatar "0", the fallback for every player without a picture: a plain silhouette.
Image DefaultAvatar() {
    Image image = Disc(Hex(0x9AA6C8));
    const float c = kSize / 2.0f;
    // The shoulder ellipse reaches below the image, so both parts are cut to a circle of radius 58
    // that stays within the disc.
    const Shape inside = Circle(c, c, c - 6);
    Fill(image, Intersect(Circle(c, c * 0.8f, kSize * 0.2f), inside), Solid(kWhite.WithAlpha(0.95f)));
    Fill(image, Intersect(Ellipse(c, kSize * 0.98f, kSize * 0.36f, kSize * 0.3f), inside),
         Solid(kWhite.WithAlpha(0.95f)));
    return image;
}

Image FaceAvatar(Fonts& fonts, const char* emoji, Rgba colour) {
    Image image = Disc(colour);
    const Image face = fonts.Emoji(emoji);
    // The longer side of the face is scaled to 87.04 pixels. A 136 by 128 emoji gets scale 0.64
    // and is drawn 87.04 by 81.92.
    const float side = kSize * 0.68f;
    const float scale =
        std::min(side / static_cast<float>(face.Width()), side / static_cast<float>(face.Height()));
    const float w = static_cast<float>(face.Width()) * scale, h = static_cast<float>(face.Height()) * scale;
    DrawImage(image, face, (kSize - w) / 2, (kSize - h) / 2 + 2, w, h);
    return image;
}

}  // namespace

void BuildAvatarAtlas(Fonts& fonts, OutputSet& out) {
    // Position decides the sprite name, 1 to 12, so new faces belong at the end or the existing
    // names shift.
    const struct {
        const char* emoji;
        std::uint32_t colour;
    } faces[] = {{"😀", 0x8B69FF}, {"😎", 0xFF5FA2},    {"🤠", 0x2F8CFF}, {"🥳", 0x2ECC5A},
                 {"😇", 0xFF8A1F}, {"🤓", 0x22D3EE}, {"🤩", 0xFF4D5E}, {"😺", 0xFFC21A},
                 {"🐶", 0x14B8A6}, {"🦊", 0x6366F1}, {"🐼", 0xD946EF},    {"🐵", 0x84CC16}};
    AtlasBuilder atlas;
    atlas.Add({"0", DefaultAvatar(), {}});
    int number = 1;
    for (const auto& f : faces)
        atlas.Add({std::to_string(number++), FaceAvatar(fonts, f.emoji, Hex(f.colour)), {}});
    out.AddAtlas(std::string(kAtlasFolder) + "/Avatars", atlas.Pack());
}

}  // namespace artgen
