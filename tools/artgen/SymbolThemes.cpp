/*
 * Renders the icon files for sets of emoji symbols, a coloured and a grey one for each emoji. The
 * builder walks a fixed table of themes, fetches each emoji as a picture, and passes it twice
 * through the same icon routine, which scales it, greys it if asked, and lays it over a blurred
 * shadow. File names come from an emoji's position in its theme, so the order of the table is part
 * of the output.
 */
#include <algorithm>

#include "tools/artgen/ArtSets.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/MathUtil.h"

namespace artgen {

namespace {

constexpr int kIconSize = 128;
constexpr int kIconContent = 112;

// Grey keeps the symbol readable but quiet next to the coloured lucky symbols.
Image Greyed(const Image& source) {
    // Pixels hold colour multiplied by alpha, so luma is divided by alpha first and the result
    // multiplied back. Skipping clear pixels avoids a division by zero. Black maps to 0.30 and
    // white to 0.92, a narrower range than the source.
    Image out = source;
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            Pixel& p = out.At(x, y);
            if (p.a <= 0.0f) continue;
            const float luma = (0.299f * p.r + 0.587f * p.g + 0.114f * p.b) / p.a;
            const float v = 0.30f + 0.62f * luma;
            p = {v * 0.97f * p.a, v * 0.98f * p.a, v * 1.03f * p.a, p.a};
        }
    }
    return out;
}

Image SymbolIcon(const Image& emoji, bool grey) {
    // The smaller ratio keeps the proportions: a 64 by 128 emoji gets 0.875, becomes 56 by 112,
    // and lands at x 36, y 6.
    const float scale = std::min(static_cast<float>(kIconContent) / static_cast<float>(emoji.Width()),
                                 static_cast<float>(kIconContent) / static_cast<float>(emoji.Height()));
    const int w = static_cast<int>(static_cast<float>(emoji.Width()) * scale);
    const int h = static_cast<int>(static_cast<float>(emoji.Height()) * scale);
    const Image art = grey ? Greyed(Resize(emoji, w, h)) : Resize(emoji, w, h);
    const int x = (kIconSize - w) / 2;
    const int y = (kIconSize - h) / 2 - 2;

    Image icon(kIconSize, kIconSize);
    Image shadow(kIconSize, kIconSize);
    Composite(shadow, Silhouette(art, Rgba{0.1f, 0.03f, 0.25f, grey ? 0.18f : 0.32f}), x, y + 5);
    Composite(icon, Blur(shadow, 2), 0, 0);
    Composite(icon, art, x, y);
    return icon;
}

}  // namespace

const std::vector<SymbolTheme>& SymbolThemes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<SymbolTheme> themes{
        {"fruit", {"🍎", "🍊", "🍋", "🍇", "🍉", "🍓", "🍒", "🍑", "🍍", "🥝", "🍌", "🥭"}},
        {"animals", {"🐶", "🐱", "🐼", "🦊", "🐸", "🐵", "🐯", "🦁", "🐰", "🐨", "🐷", "🐮"}},
        {"gems", {"💎", "💍", "👑", "🔮", "🪩", "💠", "🔷", "🔶", "🏆", "🌟", "🏅", "💰"}},
        {"sweets", {"🍩", "🍪", "🎂", "🍭", "🍬", "🧁", "🍫", "🍦", "🍰", "🍮", "🍡", "🍿"}},
    };
    return themes;
}

void BuildSymbolThemes(Fonts& fonts, OutputSet& out) {
    for (const SymbolTheme& theme : SymbolThemes()) {
        const std::string folder = std::string(kAddressableTextures) + "/Icons/" + theme.name + "/";
        for (std::size_t i = 0; i < theme.emoji.size(); ++i) {
            const Image emoji = fonts.Emoji(theme.emoji[i]);
            // Numbers start at 1: the first fruit becomes 1.png and 1_gray.png.
            const std::string number = std::to_string(i + 1);
            out.AddPng(folder + number + ".png", SymbolIcon(emoji, false));
            out.AddPng(folder + number + "_gray.png", SymbolIcon(emoji, true));
        }
    }
}

}  // namespace artgen
