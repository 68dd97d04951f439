/*
 * Paints coins, banknotes and a dollar sign as layers of simple shapes and text. DrawCoin and
 * DrawBanknote derive nearly all their measures from one size, so the design keeps its proportions
 * at different resolutions; the functions that return pictures choose positions, sizes and angles
 * on a new square image. Painting order creates the depth: shadows go first, highlights last, and
 * a later coin or note covers an earlier one.
 */
#include "tools/artgen/Currency.h"

#include "tools/artgen/Draw.h"
#include "tools/artgen/MathUtil.h"
#include "tools/artgen/Palette.h"

namespace artgen {

using namespace palette;

// With radius 100 the thickness is 12: the edge disc has radius 100 and sits 6 below cy, while the
// face has radius 94 and sits 6 above. Their tops nearly meet, and 18 pixels of edge show at the
// bottom.
void DrawCoin(Image& image, float cx, float cy, float radius) {
    const float r = radius;
    const float thickness = r * 0.12f;
    Shadow(image, Circle(cx, cy + thickness, r), kShadow, r * 0.18f, 0, r * 0.06f);
    // The edge seen below the face gives the coin its thickness.
    Fill(image, Circle(cx, cy + thickness * 0.5f, r), Vertical(cy - r, cy + r, kGoldDeep, kGoldEdge));
    const float face = r - thickness * 0.5f;
    const float top = cy - thickness * 0.5f;
    Fill(image, Circle(cx, top, face),
         Linear({cx - face, top - face}, {cx + face, top + face},
                {{0, kGoldLight}, {0.45f, kGold}, {1, kGoldDeep}}));
    Fill(image, Outline(Circle(cx, top, face), r * 0.035f), Solid(kGoldEdge.WithAlpha(0.55f)));
    const float inner = face * 0.8f;
    // This gradient runs opposite to the one on the face, brighter at the lower right, which makes
    // the inner disc look pressed in.
    Fill(image, Circle(cx, top, inner),
         Linear({cx + inner, top + inner}, {cx - inner, top - inner},
                {{0, Hex(0xFFD54A)}, {1, Hex(0xF2A007)}}));
    Fill(image, Outline(Circle(cx, top, inner), r * 0.05f),
         Linear({cx, top - inner}, {cx, top + inner}, {{0, kGoldEdge.WithAlpha(0.6f)}, {1, kGoldLight}}));
    // Embossed star: a dark copy below, the lit star above.
    const float star = inner * 0.62f;
    Fill(image, Star(cx, top + r * 0.035f, star, star * 0.45f, 5), Solid(Hex(0xB86A00, 0.7f)));
    Fill(image, Star(cx, top, star, star * 0.45f, 5),
         Linear({cx - star, top - star}, {cx + star, top + star}, {{0, Hex(0xFFF6C2)}, {1, Hex(0xFFC21A)}}));
    // Shine across the upper left of the face.
    Fill(image,
         Intersect(Circle(cx, top, face * 0.97f),
                   Ellipse(cx - face * 0.35f, top - face * 0.55f, face * 0.55f, face * 0.28f)),
         Solid(kWhite.WithAlpha(0.35f)), 2.0f);
    Fill(image, Star(cx + face * 0.5f, top - face * 0.5f, r * 0.14f, r * 0.03f, 4),
         Solid(kWhite.WithAlpha(0.9f)));
}

void DrawBanknote(Image& image, Fonts& fonts, float cx, float cy, float width, float radians) {
    const float w = width;
    const float h = width * 0.5f;
    // The note is drawn upright on a scratch image large enough for any angle, because Rotated
    // keeps the image size and would cut the corners. The diagonal of a 2:1 note is about 1.12
    // times its width; a note 100 wide gets a side of 128.
    const int side = static_cast<int>(w * 1.2f) + 8;
    Image note(side, side);
    const float ox = (static_cast<float>(side) - w) / 2;
    const float oy = (static_cast<float>(side) - h) / 2;
    const float radius = h * 0.12f;
    Fill(note, RoundRect(ox, oy, w, h, radius), Vertical(oy, oy + h, Hex(0x5BE584), Hex(0x1FA850)));
    Fill(note, Outline(RoundRect(ox, oy, w, h, radius), h * 0.04f), Solid(Hex(0x138A3E)));
    const float m = h * 0.1f;
    Fill(note, Outline(RoundRect(ox + m, oy + m, w - 2 * m, h - 2 * m, radius * 0.6f), h * 0.025f),
         Solid(Hex(0xD8FFE0, 0.75f)));
    // Corner rosettes and a central medallion with the dollar sign.
    for (float sx : {ox + m * 2.2f, ox + w - m * 2.2f}) {
        for (float sy : {oy + m * 2.2f, oy + h - m * 2.2f}) {
            Fill(note, Circle(sx, sy, h * 0.09f), Solid(Hex(0xC9FFD6, 0.55f)));
        }
    }
    const float mcx = ox + w / 2;
    const float mcy = oy + h / 2;
    Fill(note, Ellipse(mcx, mcy, h * 0.36f, h * 0.34f),
         Radial({mcx, mcy - h * 0.1f}, h * 0.4f, {{0, Hex(0xE9FFEE)}, {1, Hex(0x9BEBB0)}}));
    Fill(note, Outline(Ellipse(mcx, mcy, h * 0.36f, h * 0.34f), h * 0.03f), Solid(Hex(0x138A3E)));
    TextStyle dollar{Face::Black, static_cast<int>(h * 0.5f), Solid(Hex(0x128A3C))};
    fonts.DrawText(note, "$", mcx, mcy, dollar);
    // Intersecting with the note's own outline keeps the slanted sheen inside the rounded corners.
    Fill(note,
         Intersect(RoundRect(ox, oy, w, h, radius),
                   Polygon({{ox, oy}, {ox + w * 0.55f, oy}, {ox + w * 0.3f, oy + h}, {ox, oy + h}})),
         Solid(kWhite.WithAlpha(0.12f)));
    const Image turned = radians == 0.0f ? note : Rotated(note, radians);
    // The shadow goes straight onto the target, turned about the scratch centre and moved by the
    // same offset as the note. Its downward drop is therefore not rotated along with the note, and
    // it must precede Composite to lie underneath.
    Shadow(image,
           Offset(Rotate(RoundRect(ox, oy, w, h, radius), static_cast<float>(side) / 2,
                         static_cast<float>(side) / 2, radians),
                  cx - static_cast<float>(side) / 2, cy - static_cast<float>(side) / 2),
           kShadow, h * 0.12f, 0, h * 0.06f);
    Composite(image, turned, static_cast<int>(cx - static_cast<float>(side) / 2),
              static_cast<int>(cy - static_cast<float>(side) / 2));
}

Image CoinPile(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    DrawCoin(image, s * 0.32f, s * 0.60f, s * 0.24f);
    DrawCoin(image, s * 0.68f, s * 0.62f, s * 0.24f);
    // Drawn last so that this larger coin overlaps the two behind it.
    DrawCoin(image, s * 0.50f, s * 0.40f, s * 0.28f);
    return image;
}

Image CashStack(Fonts& fonts, int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    DrawBanknote(image, fonts, s * 0.5f, s * 0.58f, s * 0.78f, -0.35f);
    DrawBanknote(image, fonts, s * 0.5f, s * 0.52f, s * 0.78f, -0.12f);
    DrawBanknote(image, fonts, s * 0.5f, s * 0.46f, s * 0.78f, 0.12f);
    return image;
}

Image CoinIcon(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    // The centre sits slightly high to leave room below: at size 100 the coin's edge ends near 94
    // and the outline of its shadow near 99, before blurring.
    DrawCoin(image, s / 2, s * 0.47f, s * 0.44f);
    return image;
}

Image CashIcon(Fonts& fonts, int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    DrawBanknote(image, fonts, s / 2, s / 2, s * 0.86f, -0.2f);
    return image;
}

Image DollarSign(Fonts& fonts, int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    // DrawText evaluates the fill at target pixels, so the gradient is given in picture
    // coordinates. The + 1 keeps the outline at one pixel or more when the size is small.
    TextStyle style{
        Face::Black, static_cast<int>(s * 0.8f),      Vertical(s * 0.1f, s * 0.9f, kGreenLight, kGreenDeep),
        kWhite,      static_cast<int>(s * 0.05f) + 1, kShadow,
        s * 0.04f};
    fonts.DrawText(image, "$", s / 2, s / 2, style);
    return image;
}

}  // namespace artgen
