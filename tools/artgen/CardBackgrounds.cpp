/*
 * Paints the numbered scratch card backgrounds, one for each row of kSchemes, and adds them to the
 * output as JPEG files. CardBackground stacks the layers from back to front: colour gradient,
 * pattern, glow, vignette, sparkles, gold frame and title ribbon. Each step paints over the
 * earlier ones, so the order of the calls decides what stays visible. The row's position gives the
 * card its number, which feeds the file name, the folder and the random seed.
 */
#include <iterator>
#include <string>

#include "tools/artgen/ArtSets.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/MathUtil.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Patterns.h"

namespace artgen {

namespace {

using namespace palette;

constexpr int kWidth = 600;
constexpr int kHeight = 800;

struct CardScheme {
    const char* title;
    std::uint32_t top;
    std::uint32_t bottom;
    std::uint32_t ribbon;
    Pattern pattern;
    float patternScale;
};

// Numbered from 1: the first ten ship with the app, the rest are served by the download group.
const CardScheme kSchemes[] = {
    {"LUCKY SCRATCH", 0x7B3FF2, 0x3A1396, 0xFF3D7F, Pattern::Rays, 28},
    {"SCRATCH & WIN", 0x2F9BFF, 0x1238A8, 0xFF9F1A, Pattern::Stripes, 46},
    {"CASH SPLASH", 0x2DD46B, 0x0B7A45, 0xFFB81F, Pattern::Dots, 54},
    {"JACKPOT", 0xFF7A1A, 0xC2181F, 0x7B2CF5, Pattern::Rays, 20},
    {"SWEET WIN", 0xFF6FB5, 0xB01E72, 0x6C3BFF, Pattern::Diamonds, 60},
    {"TREASURE", 0x16C7D8, 0x0A5C9E, 0xFF5A3C, Pattern::Waves, 52},
    {"GOLD RUSH", 0xFFC83A, 0xD9620C, 0x9A2BD8, Pattern::Chevrons, 44},
    {"LUCKY STARS", 0x3D4BD9, 0x150F5C, 0xFF3D7F, Pattern::Dots, 70},
    {"MEGA PRIZE", 0xD63CF2, 0x5B0F9E, 0x22C7A0, Pattern::Rings, 48},
    {"LUCKY 7", 0x39D98A, 0x0E6B5C, 0xFF4752, Pattern::Honeycomb, 50},
    {"BIG WIN", 0x4FB8FF, 0x6A2BE0, 0xFFB020, Pattern::Rays, 24},
    {"DIAMOND RUSH", 0x9B7BFF, 0x2A1A8A, 0x16C7D8, Pattern::Diamonds, 48},
    {"HOT CASH", 0xFF4D4D, 0x8E0E3A, 0xFFB81F, Pattern::Stripes, 40},
};

// Draws `count` four-pointed stars, each with a soft halo, and twice as many small dots. Values
// come from one random sequence, so an extra draw early on moves everything after it.
void DrawSparkles(Image& image, Random& random, int count) {
    for (int i = 0; i < count; ++i) {
        const float x = random.Range(40, kWidth - 40);
        // The topmost star centre is at 150 and the largest radius is 16, so stars stay below 134
        // and clear of the ribbon's band, which ends at 124.
        const float y = random.Range(150, kHeight - 40);
        const float r = random.Range(6, 16);
        Fill(image, Star(x, y, r, r * 0.22f, 4), Solid(kWhite.WithAlpha(random.Range(0.45f, 0.9f))));
        Fill(image, Circle(x, y, r * 0.35f), Solid(kWhite.WithAlpha(0.25f)), 3);
    }
    for (int i = 0; i < count * 2; ++i) {
        Fill(image,
             Circle(random.Range(30, kWidth - 30), random.Range(130, kHeight - 30), random.Range(1.5f, 3.5f)),
             Solid(kWhite.WithAlpha(random.Range(0.3f, 0.7f))));
    }
}

void DrawFrame(Image& image) {
    const float inset = 16;
    const Shape frame = RoundRect(inset, inset, kWidth - 2 * inset, kHeight - 2 * inset, 34);
    const Paint gold =
        Linear({0, 0}, {kWidth * 0.3f, kHeight},
               {{0, kGoldLight}, {0.3f, kGold}, {0.6f, kGoldDeep}, {0.8f, kGold}, {1, kGoldLight}});
    Shadow(image, Outline(frame, 14), Hex(0x000000, 0.35f), 10, 0, 4);
    Fill(image, Outline(frame, 14), gold);
    // The dark edge lines lie 7 pixels either side of the frame's path, half of its 14 pixel
    // thickness, and go on after the gold so that it does not cover them.
    Fill(image, Outline(Grow(frame, 7), 2.5f), Solid(kGoldEdge));
    Fill(image, Outline(Grow(frame, -7), 2.5f), Solid(kGoldEdge));
    // Marquee bulbs along the frame.
    const float left = inset, top = inset, right = kWidth - inset, bottom = kHeight - inset;
    auto bulb = [&](float x, float y) {
        Fill(image, Circle(x, y, 5.5f), Radial({x - 1.5f, y - 1.5f}, 6, {{0, kWhite}, {1, Hex(0xFFE58A)}}));
        Fill(image, Circle(x, y, 9),
             Radial({x, y}, 9, {{0, kWhite.WithAlpha(0.4f)}, {1, kWhite.WithAlpha(0)}}));
    };
    // Starting at 1 and stopping before 12 gives 11 evenly spaced bulbs and keeps them out of the
    // rounded corners. Bulb 6 falls at x 56 + 488 * 6 / 12 = 300, the middle of the card.
    for (int i = 1; i < 12; ++i) {
        const float x = left + 40 + (right - left - 80) * static_cast<float>(i) / 12.0f;
        bulb(x, top);
        bulb(x, bottom);
    }
    // The sides work the same way with 15 bulbs, and bulb 8 falls at y 400.
    for (int i = 1; i < 16; ++i) {
        const float y = top + 40 + (bottom - top - 80) * static_cast<float>(i) / 16.0f;
        bulb(left, y);
        bulb(right, y);
    }
}

void DrawRibbon(Image& image, Fonts& fonts, const CardScheme& scheme) {
    const Rgba colour = Hex(scheme.ribbon);
    const float y = 46;
    const float h = 78;
    // Folded tails behind the band.
    for (float side : {-1.0f, 1.0f}) {
        // `side` mirrors the tail. The left one runs from x 82 out to 22 with its notch at 44, the
        // right one from 518 to 578 with its notch at 556. The band starts at 70 and ends at 530,
        // so it hides the inner ends.
        const float cx = kWidth / 2.0f + side * 218;
        const float outer = cx + side * 60;
        Fill(image,
             Polygon({{cx, y + 18},
                      {outer, y + 18},
                      {outer - side * 22, y + 18 + h / 2},
                      {outer, y + 18 + h},
                      {cx, y + 18 + h}}),
             Solid(Darker(colour, 0.35f)));
    }
    const Shape band = RoundRect(kWidth / 2.0f - 230, y, 460, h, 18);
    Shadow(image, band, Hex(0x000000, 0.4f), 12, 0, 6);
    Fill(image, band, Vertical(y, y + h, Lighter(colour, 0.2f), Darker(colour, 0.15f)));
    Fill(image, Outline(Grow(band, -5), 3), Solid(kGoldLight.WithAlpha(0.85f)));
    Fill(image, Intersect(band, RoundRect(kWidth / 2.0f - 230, y, 460, h * 0.45f, 18)),
         Solid(kWhite.WithAlpha(0.14f)));

    // Shrinks the title in steps of 2 until it is at most 400 wide, which leaves 30 pixels free at
    // each end of the 460 wide band. At size 30 the loop stops and the title is drawn whatever its
    // width.
    int size = 52;
    while (size > 30 && fonts.Measure(Face::Black, size, scheme.title) > 400) size -= 2;
    TextStyle style{Face::Black,          size, Vertical(y + 14, y + h - 14, kGoldLight, kGold), kInk, 4,
                    Hex(0x000000, 0.35f), 4};
    fonts.DrawText(image, scheme.title, kWidth / 2.0f, y + h / 2, style);
}

Image CardBackground(Fonts& fonts, const CardScheme& scheme, int number) {
    Image image(kWidth, kHeight);
    const Shape all = RoundRect(0, 0, kWidth, kHeight, 0);
    const Rgba top = Hex(scheme.top);
    const Rgba bottom = Hex(scheme.bottom);
    Fill(image, all, Vertical(0, kHeight, top, bottom));
    // The pattern is centred on the same point as the glow below, x 300 and y 360, so patterns
    // that spread from a centre line up with the light.
    Fill(image,
         PatternShape(scheme.pattern, kWidth, kHeight, scheme.patternScale, kWidth / 2.0f, kHeight * 0.45f),
         Solid(Lighter(top, 0.5f).WithAlpha(0.16f)), 1.5f);
    Fill(
        image, all,
        Radial(
            {kWidth / 2.0f, kHeight * 0.45f}, kHeight * 0.55f,
            {{0, Lighter(top, 0.6f).WithAlpha(0.55f)}, {0.5f, top.WithAlpha(0.15f)}, {1, top.WithAlpha(0)}}));
    // Darker vignette towards the corners keeps the middle bright for the lucky symbol and prize.
    Fill(image, all,
         Radial({kWidth / 2.0f, kHeight / 2.0f}, kHeight * 0.62f,
                {{0.6f, Rgba{0, 0, 0, 0}}, {1, Darker(bottom, 0.6f).WithAlpha(0.55f)}}));
    // The seed depends on nothing but the card number, for example 3 * 7919 = 23757, so each card
    // has its own scatter and changing one card's colours leaves the others alone.
    Random random(static_cast<std::uint64_t>(number) * 7919u);
    DrawSparkles(image, random, 14);
    DrawFrame(image);
    DrawRibbon(image, fonts, scheme);
    return image;
}

}  // namespace

// Adding or removing a scheme without updating the two counts stops the build here, because the
// counts decide which folder a card goes to.
static_assert(std::size(kSchemes) == kInPackageBackgrounds + kRemoteBackgrounds);

void BuildCardBackgrounds(Fonts& fonts, OutputSet& out) {
    // Counts along with the table. Cards 1 to 10 go to the packaged folder and 11 to 13 under
    // Remote/, so moving a row changes its file name, its sparkles and possibly its folder.
    int number = 1;
    for (const CardScheme& scheme : kSchemes) {
        const Image image = CardBackground(fonts, scheme, number);
        const std::string name = "Textures/ScratherTextures/BG/" + std::to_string(number) + ".jpg";
        // Downloadable backgrounds sit under Remote/ so the reference server can serve that folder.
        const std::string path = number <= kInPackageBackgrounds ? "assets/Addressables/" + name
                                                                 : "assets/Addressables/Remote/" + name;
        out.AddJpeg(path, image);
        ++number;
    }
}

}  // namespace artgen
