/*
 * Draws the pictures of two wheels, one with eight slots and one with nine, and packs them into a
 * single atlas. BuildWheelAtlas is the way in, and the helpers work from their arguments and the
 * constants, with no state kept between calls. One radius per wheel ties the parts together:
 * wedges are cut to it and the rim is drawn slightly over it. The coloured wedges of the
 * eight-slot wheel are drawn first, because the composed face reuses the same images.
 */
#include <cmath>

#include "tools/artgen/ArtSets.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/MathUtil.h"
#include "tools/artgen/Palette.h"

// The prize wheels. A slot picture hangs from the wheel's centre: its pivot is the middle of its top
// edge, where the wedge's point is, and at rotation 0 it points straight down.
namespace artgen {

using namespace palette;

namespace {

constexpr float kWheelRadius = 300;
// A wedge spans 360 / 8 = 45 degrees here and 360 / 9 = 40 on the raffle wheel. WheelFace steps by
// this number too, so the wedges given to it must be cut with it.
constexpr int kLuckySlots = 8;
constexpr float kRaffleRadius = 260;
constexpr int kRaffleSlots = 9;

// The canvas is as wide as the chord between the outer corners, 2 * radius * sin(half), which is
// the widest part for two slots or more. Radius 300 with 8 slots gives 229.6, rounded up to 230
// plus 2 spare pixels, so 232 by 301. With highlight set, inner and outer are ignored.
Image SlotWedge(float radius, int slots, Rgba inner, Rgba outer, bool highlight = false) {
    const float half = kPi / static_cast<float>(slots);
    const int width = static_cast<int>(std::ceil(2 * radius * Sin(half))) + 2;
    const int height = static_cast<int>(radius) + 1;
    Image image(width, height);
    const float cx = static_cast<float>(width) / 2;
    const Shape wedge = Wedge(cx, 0, radius, kPi - half, kPi + half);
    if (highlight) {
        Fill(image, wedge,
             Radial({cx, 0}, radius,
                    {{0, kWhite.WithAlpha(0.1f)},
                     {0.7f, kGoldLight.WithAlpha(0.55f)},
                     {1, kWhite.WithAlpha(0.9f)}}));
        InnerGlow(image, wedge, kWhite, 14);
        return image;
    }
    Fill(image, wedge, Radial({cx, 0}, radius, {{0, inner}, {1, outer}}));
    // Goes on before the separators, whose outline is then clipped to radius - 4 so that the
    // curved edge gets no line.
    InnerGlow(image, wedge, Darker(inner, 0.4f).WithAlpha(0.45f), 10);
    // Thin light separators along both straight edges.
    Fill(image,
         Intersect(Outline(Wedge(cx, 0, radius, kPi - half, kPi + half), 3), Circle(cx, 0, radius - 4)),
         Solid(kWhite.WithAlpha(0.75f)));
    return image;
}

// The halo of a lit bulb is painted first, so the bulb itself covers its middle.
void DrawBulb(Image& image, float x, float y, float r, bool on) {
    if (on)
        Fill(image, Circle(x, y, r * 2.2f),
             Radial({x, y}, r * 2.2f, {{0, Hex(0xFFF6B0, 0.8f)}, {1, Hex(0xFFF6B0, 0)}}));
    // The gradient's centre sits up and to the left of the bulb's, which makes the bulb look round
    // and lit from that side.
    Fill(image, Circle(x, y, r),
         Radial({x - r * 0.3f, y - r * 0.3f}, r * 1.2f,
                on ? std::vector<Stop>{{0, kWhite}, {0.5f, Hex(0xFFF3A0)}, {1, kGold}}
                   : std::vector<Stop>{{0, Hex(0xE7D9B0)}, {1, Hex(0xA8874A)}}));
}

Image Bulb(int size, bool on) {
    Image image(size, size);
    const float c = static_cast<float>(size) / 2;
    DrawBulb(image, c, c, static_cast<float>(size) * 0.3f, on);
    return image;
}

// The canvas adds 42 pixels on each side of the radius: the ring takes 36 and 6 stay free. Radius
// 300 gives 684 by 684 with the centre at 342.
Image Rim(float radius, int bulbs) {
    const int size = static_cast<int>(radius * 2 + 84);
    Image image(size, size);
    const float c = static_cast<float>(size) / 2;
    // The inner edge lies 4 pixels inside the radius, so a rim laid over the wedges covers their
    // curved ends.
    const Shape ring = Subtract(Circle(c, c, radius + 36), Circle(c, c, radius - 4));
    Shadow(image, ring, kShadow, 14, 0, 8);
    Fill(image, ring,
         Linear({c - radius, c - radius}, {c + radius, c + radius},
                {{0, kGoldLight}, {0.35f, kGold}, {0.65f, kGoldDeep}, {1, kGold}}));
    Fill(image, Subtract(Circle(c, c, radius + 26), Circle(c, c, radius + 6)),
         Vertical(c - radius, c + radius, Hex(0xE0305A), Hex(0x8E1038)));
    Fill(image, Outline(Circle(c, c, radius + 35), 2.5f), Solid(kGoldEdge));
    Fill(image, Outline(Circle(c, c, radius - 3), 2.5f), Solid(kGoldEdge));
    // Angle 0 is the top and angles grow clockwise: bulb 4 of 16 is at 90 degrees, straight right
    // of the centre. Lit and unlit bulbs alternate, so the count must be even or two lit ones meet
    // at the top.
    for (int i = 0; i < bulbs; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(bulbs);
        DrawBulb(image, c + (radius + 16) * Sin(a), c - (radius + 16) * Cos(a), 6.5f, i % 2 == 0);
    }
    return image;
}

Image Hub(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size), c = s / 2;
    Shadow(image, Circle(c, c, s * 0.42f), kShadow, s * 0.08f, 0, s * 0.04f);
    Fill(image, Circle(c, c, s * 0.42f),
         Linear({0, 0}, {s, s}, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDeep}}));
    Fill(image, Circle(c, c, s * 0.32f),
         Vertical(c - s * 0.32f, c + s * 0.32f, Hex(0xFF6A8A), Hex(0xC9203A)));
    Fill(image, Star(c, c, s * 0.22f, s * 0.1f, 5), Solid(kGoldLight));
    return image;
}

// The width sets the round head and the height only how far the tip reaches: at 72 by 104 the head
// has radius 28.8 and the tip is at y = 98.8.
Image Pointer(int width, int height) {
    Image image(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Shape drop = Union(Circle(w / 2, w / 2, w * 0.4f),
                             Polygon({{w * 0.14f, w * 0.62f}, {w * 0.86f, w * 0.62f}, {w / 2, h * 0.95f}}));
    Shadow(image, drop, kShadow, 8, 0, 5);
    // Painted under the drop, so only the 3 grown pixels remain visible as a border.
    Fill(image, Grow(drop, 3), Solid(kGoldEdge));
    Fill(image, drop, Vertical(0, h, kGoldLight, kGoldDeep));
    Fill(image, Circle(w / 2, w / 2, w * 0.22f), Vertical(w * 0.28f, w * 0.72f, Hex(0xFF6A8A), kRedDeep));
    Fill(image, Circle(w * 0.44f, w * 0.44f, w * 0.07f), Solid(kWhite.WithAlpha(0.8f)));
    return image;
}

// The slot images repeat when there are fewer than kLuckySlots; with four, slots 0 and 4 look
// alike and face each other. The list must not be empty, since its size is the divisor.
Image WheelFace(const std::vector<Image>& slots, float radius) {
    Image rim = Rim(radius, 16);
    const float c = static_cast<float>(rim.Width()) / 2;
    Image face(rim.Width(), rim.Height());
    const int n = kLuckySlots;
    for (int i = 0; i < n; ++i) {
        // Turn each slot about its point (the wheel's centre), starting with slot 0 at the top.
        const Image& slot = slots[static_cast<std::size_t>(i) % slots.size()];
        // A canvas as large as the rim puts the wedge's point on the centre, which is what the
        // turn needs.
        Image square(rim.Width(), rim.Height());
        Composite(square, slot, static_cast<int>(c - static_cast<float>(slot.Width()) / 2),
                  static_cast<int>(c));
        // The extra half turn is there because an unturned wedge points down, while slot 0 belongs
        // at the top.
        Composite(face, Rotated(square, kPi + 2 * kPi * static_cast<float>(i) / static_cast<float>(n)), 0, 0);
    }
    // The rim and then the hub go on last, to hide the wedges' outer ends and the points where
    // they meet.
    Composite(face, rim, 0, 0);
    const Image hub = Hub(120);
    Composite(face, hub, static_cast<int>(c) - 60, static_cast<int>(c) - 60);
    return face;
}

}  // namespace

void BuildWheelAtlas(Fonts&, OutputSet& out) {
    // Each pair is the colour at the wedge's point, then the one at its curved edge.
    const Rgba pairs[][2] = {{Hex(0x6A3CF0), Hex(0xA98BFF)},
                             {Hex(0xE8357A), Hex(0xFF8FBF)},
                             {Hex(0x1F7AE8), Hex(0x7CC4FF)},
                             {Hex(0xF29A0C), Hex(0xFFE07A)}};
    std::vector<Image> slots;
    AtlasBuilder atlas;
    for (int i = 0; i < 4; ++i) {
        slots.push_back(SlotWedge(kWheelRadius, kLuckySlots, pairs[i][0], pairs[i][1]));
        // The pivot's y of 1 stands for the top edge, so the wedge turns about its point.
        atlas.Add({"wheel_slot_" + std::to_string(i), slots.back(), {}, 0.5f, 1.0f});
    }
    atlas.Add(
        {"wheel_highlight", SlotWedge(kWheelRadius, kLuckySlots, kWhite, kWhite, true), {}, 0.5f, 1.0f});
    atlas.Add({"wheel_rim", Rim(kWheelRadius, 16), {}});
    atlas.Add({"wheel_face", WheelFace(slots, kWheelRadius), {}});
    atlas.Add({"wheel_hub", Hub(120), {}});
    atlas.Add({"wheel_pointer", Pointer(72, 104), {}});
    atlas.Add({"wheel_light_off", Bulb(40, false), {}});
    atlas.Add({"wheel_light_on", Bulb(40, true), {}});
    // The raffle entry wheel: odd numbers, even numbers, the nine, and the landed slot.
    atlas.Add({"raffle_slot_odd",
               SlotWedge(kRaffleRadius, kRaffleSlots, Hex(0x1F7AE8), Hex(0x7CC4FF)),
               {},
               0.5f,
               1.0f});
    atlas.Add({"raffle_slot_even",
               SlotWedge(kRaffleRadius, kRaffleSlots, Hex(0x6A3CF0), Hex(0xA98BFF)),
               {},
               0.5f,
               1.0f});
    atlas.Add({"raffle_slot_nine",
               SlotWedge(kRaffleRadius, kRaffleSlots, Hex(0xF29A0C), Hex(0xFFE07A)),
               {},
               0.5f,
               1.0f});
    atlas.Add({"raffle_slot_select",
               SlotWedge(kRaffleRadius, kRaffleSlots, Hex(0x17994A), Hex(0x8CF2A2)),
               {},
               0.5f,
               1.0f});
    atlas.Add({"raffle_rim", Rim(kRaffleRadius, 18), {}});
    // Packing comes after the last Add, so that the atlas holds every picture.
    out.AddAtlas(std::string(kAtlasFolder) + "/Wheel", atlas.Pack());
}

}  // namespace artgen
