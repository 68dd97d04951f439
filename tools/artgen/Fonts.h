#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "tools/artgen/Draw.h"
#include "tools/artgen/Image.h"

struct _TTF_Font;

namespace artgen {

enum class Face { Regular, Bold, Black, Emoji };

/// Text drawing options; the fill paint is evaluated in the target picture's pixels.
struct TextStyle {
    Face face = Face::Bold;
    int size = 32;
    Paint fill = Solid({1, 1, 1, 1});
    Rgba outline{0, 0, 0, 0};
    int outlineWidth = 0;
    Rgba shadow{0, 0, 0, 0};
    float shadowDy = 0.0f;
};

/// The Debian fonts the pictures use, opened on demand and kept for the run. Main thread only.
/// Throws std::runtime_error when a font file is missing, naming the package to install.
class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// White glyphs with alpha coverage, the line box's height, grown by `outline` on each side.
    Image Text(Face face, int size, std::string_view utf8, int outline = 0);
    /// One emoji at the font's only bitmap strike (136 × 128), trimmed to its visible pixels.
    Image Emoji(std::string_view utf8);
    /// Draws text centred on (cx, cy).
    void DrawText(Image& target, std::string_view utf8, float cx, float cy, const TextStyle& style);
    /// The width in pixels of the text at that size.
    int Measure(Face face, int size, std::string_view utf8);

private:
    _TTF_Font* Open(Face face, int size);

    std::map<std::pair<Face, int>, _TTF_Font*> m_Open;
};

}  // namespace artgen
