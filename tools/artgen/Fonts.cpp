/*
 * Renders text and emoji through SDL_ttf into Image values and draws styled text centred on a
 * point. Open loads each face and size once and keeps the handle in m_Open; Text and Measure both
 * get their fonts from it, and the destructor closes them. DrawText uses the alpha of the rendered
 * text as a mask, so shadow, outline and fill colours come from the TextStyle. Problems with
 * initialising, opening, rendering or converting are thrown as std::runtime_error.
 */
#include "tools/artgen/Fonts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace artgen {

namespace {

constexpr const char* kRobotoFolder = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/";
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// The emoji font holds a single bitmap strike; any size asks for it.
constexpr int kEmojiStrike = 109;

std::string PathOf(Face face) {
    switch (face) {
        case Face::Regular:
            return std::string(kRobotoFolder) + "Roboto-Regular.ttf";
        case Face::Bold:
            return std::string(kRobotoFolder) + "Roboto-Bold.ttf";
        case Face::Black:
            return std::string(kRobotoFolder) + "Roboto-Black.ttf";
        case Face::Emoji:
            return kEmojiFont;
    }
    return {};
}

// Takes ownership of the surface and frees it before checking the conversion, so it is released on
// failure as well.
Image FromSurface(SDL_Surface* rendered) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr)
        throw std::runtime_error(std::string("artgen: surface conversion: ") + SDL_GetError());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one at a time because the pitch may include padding: a row 5 pixels wide
        // uses 20 bytes even if the next one starts 24 bytes later.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, bytes.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    Image image = Image::FromRgba8(rgba->w, rgba->h, bytes.data());
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

Fonts::Fonts() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("artgen: TTF_Init: ") + TTF_GetError());
}

Fonts::~Fonts() {
    // Fonts have to be closed while the library is still initialised, so TTF_Quit comes last.
    for (auto& [key, font] : m_Open) TTF_CloseFont(font);
    TTF_Quit();
}

_TTF_Font* Fonts::Open(Face face, int size) {
    // All emoji requests share one cache entry, whatever size was asked for. The returned handle
    // stays owned by m_Open and callers must not close it.
    const int strike = face == Face::Emoji ? kEmojiStrike : size;
    const auto key = std::make_pair(face, strike);
    if (auto found = m_Open.find(key); found != m_Open.end()) return found->second;
    const std::string path = PathOf(face);
    if (!std::filesystem::exists(path)) {
        throw std::runtime_error("artgen: missing font " + path +
                                 " (install fonts-roboto and fonts-noto-color-emoji)");
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), strike);
    if (font == nullptr) throw std::runtime_error("artgen: cannot open " + path + ": " + TTF_GetError());
    // Fixed hinting and kerning so the glyphs do not depend on library defaults.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    m_Open.emplace(key, font);
    return font;
}

Image Fonts::Text(Face face, int size, std::string_view utf8, int outline) {
    TTF_Font* font = Open(face, size);
    TTF_SetFontOutline(font, outline);
    const std::string text(utf8);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // The font is shared through the cache, so the outline is reset before the error check;
    // otherwise a later Measure or Text call could inherit it, even after a throw.
    TTF_SetFontOutline(font, 0);
    if (rendered == nullptr)
        throw std::runtime_error("artgen: cannot render '" + text + "': " + TTF_GetError());
    return FromSurface(rendered);
}

Image Fonts::Emoji(std::string_view utf8) {
    return CropToContent(Text(Face::Emoji, kEmojiStrike, utf8));
}

int Fonts::Measure(Face face, int size, std::string_view utf8) {
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(Open(face, size), std::string(utf8).c_str(), &width, &height);
    return width;
}

void Fonts::DrawText(Image& target, std::string_view utf8, float cx, float cy, const TextStyle& style) {
    const Image mask = Text(style.face, style.size, utf8);
    const int x = static_cast<int>(cx - static_cast<float>(mask.Width()) / 2.0f);
    const int y = static_cast<int>(cy - static_cast<float>(mask.Height()) / 2.0f);
    if (style.outlineWidth > 0) {
        // The outlined rendering is larger than the plain one, so it is shifted by half the
        // difference to stay concentric. With cx = 100, a mask 40 wide starts at 80 and a rim 46
        // wide at 77.
        const Image rim = Text(style.face, style.size, utf8, style.outlineWidth);
        const int ox = x - (rim.Width() - mask.Width()) / 2;
        const int oy = y - (rim.Height() - mask.Height()) / 2;
        // The shadow is cast from the rim when there is one, since the outline would hide more of
        // a shadow cast from the plain letters. Shadow, outline and fill must be painted in that
        // order.
        if (style.shadow.a > 0) {
            Composite(target, Silhouette(rim, style.shadow), ox, oy + static_cast<int>(style.shadowDy));
        }
        Composite(target, Silhouette(rim, style.outline), ox, oy);
    } else if (style.shadow.a > 0) {
        Composite(target, Silhouette(mask, style.shadow), x, y + static_cast<int>(style.shadowDy));
    }
    for (int j = 0; j < mask.Height(); ++j) {
        for (int i = 0; i < mask.Width(); ++i) {
            const float coverage = mask.At(i, j).a;
            if (coverage <= 0.0f) continue;
            // The fill is evaluated at target coordinates, so a gradient is placed relative to the
            // picture and not to the text.
            target.Blend(x + i, y + j,
                         style.fill(static_cast<float>(x + i) + 0.5f, static_cast<float>(y + j) + 0.5f),
                         coverage);
        }
    }
}

}  // namespace artgen
