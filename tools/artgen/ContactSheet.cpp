/*
 * Builds one overview picture of the generated art by collecting tiles from an OutputSet,
 * arranging them in titled rows and adding the result back to the set as a PNG. Sections gathers
 * symbols and backgrounds, AddSpriteSections cuts the sprites out of their atlases, and Layout
 * runs twice over the same list, first to find the height and then to draw. Tiles only point at
 * pictures, so the set's entries and the crops must stay in place until the second pass ends.
 */
#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/artgen/ArtSets.h"
#include "tools/artgen/Draw.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

constexpr int kSheetWidth = 1840;
constexpr int kMargin = 24;
constexpr int kGap = 10;
constexpr int kLabelHeight = 18;

// Borrows its picture; width and height are the size drawn on the sheet, not the picture's own
// size.
struct Tile {
    const Image* image;
    int width;
    int height;
    std::string label;
};

struct Section {
    std::string title;
    std::vector<Tile> tiles;
};

// The tighter of the two limits sets the scale, and the 1.0 keeps small pictures from being
// enlarged. A 256 x 128 picture limited to 112 x 112 gets scale 0.4375 and becomes 112 x 56.
Tile Fit(const Image& image, int maxWidth, int maxHeight, std::string label) {
    const float scale = std::min({1.0f, static_cast<float>(maxWidth) / static_cast<float>(image.Width()),
                                  static_cast<float>(maxHeight) / static_cast<float>(image.Height())});
    return {&image, std::max(1, static_cast<int>(static_cast<float>(image.Width()) * scale)),
            std::max(1, static_cast<int>(static_cast<float>(image.Height()) * scale)), std::move(label)};
}

// Without a slash, rfind gives npos and adding 1 wraps it to 0, so the whole path comes back.
std::string FileName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

Image Crop(const Image& sheet, int x, int y, int w, int h) {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.At(i, j) = sheet.Sample(x + i, y + j);
    return out;
}

// One labelled tile per sprite of each atlas, read back from its sheet and sidecar.
void AddSpriteSections(const OutputSet& out, std::deque<Image>& crops, std::vector<Section>& sections) {
    for (const OutputSet::Entry& e : out.Entries()) {
        if (!e.path.ends_with(".atlas.json")) continue;
        const std::string base = e.path.substr(0, e.path.size() - std::string(".atlas.json").size());
        const OutputSet::Entry* sheet = out.Find(base + ".png");
        if (sheet == nullptr) continue;
        Section section{
            "Atlas " + FileName(base) + " (Textures/_Atlas/" + FileName(base) + "): sprites by name", {}};
        const auto json = nlohmann::json::parse(e.bytes.begin(), e.bytes.end());
        for (const auto& sprite : json["sprites"]) {
            const auto& r = sprite["rect"];
            // A deque leaves its existing elements in place on push_back, so pointers held by
            // earlier tiles stay valid. A vector could reallocate and leave them dangling.
            crops.push_back(Crop(sheet->image, r[0], r[1], r[2], r[3]));
            section.tiles.push_back(Fit(crops.back(), 112, 112, sprite["name"].get<std::string>()));
        }
        sections.push_back(std::move(section));
    }
}

std::vector<Section> Sections(const OutputSet& out) {
    std::vector<Section> sections;
    for (const SymbolTheme& theme : SymbolThemes()) {
        Section section{"Symbols: " + theme.name + " (colour, grey)", {}};
        // Colour pictures come first, then the grey ones, both numbered from 1. A number with no
        // file is skipped without leaving a hole in the row.
        for (const char* suffix : {"", "_gray"}) {
            for (std::size_t i = 1; i <= theme.emoji.size(); ++i) {
                const std::string path = std::string(kAddressableTextures) + "/Icons/" + theme.name + "/" +
                                         std::to_string(i) + suffix + ".png";
                if (const auto* e = out.Find(path)) section.tiles.push_back(Fit(e->image, 64, 64, ""));
            }
        }
        sections.push_back(std::move(section));
    }
    Section backgrounds{"Card backgrounds (BG/N.jpg; 11 and up are in the download group)", {}};
    for (const OutputSet::Entry& e : out.Entries()) {
        if (e.path.find("/BG/") != std::string::npos)
            backgrounds.tiles.push_back(Fit(e.image, 150, 200, FileName(e.path)));
    }
    sections.push_back(std::move(backgrounds));
    return sections;
}

// Lays the tiles out in rows; draws them when `sheet` is given, and returns the height used.
int Layout(Fonts& fonts, const std::vector<Section>& sections, Image* sheet) {
    int y = kMargin;
    for (const Section& section : sections) {
        // Only drawing belongs under the checks on sheet. Changes to x, y and row must happen in
        // both passes, or the measured height no longer matches what is drawn.
        if (sheet != nullptr) {
            // DrawText centres on the x it is given, so half the measured width is added to make
            // the title start at the margin.
            fonts.DrawText(*sheet, section.title,
                           kMargin + static_cast<float>(fonts.Measure(Face::Bold, 22, section.title)) / 2,
                           y + 14, TextStyle{Face::Bold, 22, Solid(palette::kGoldLight)});
        }
        y += 36;
        int x = kMargin;
        int row = 0;
        for (const Tile& tile : section.tiles) {
            const int h = tile.height + (tile.label.empty() ? 0 : kLabelHeight);
            const int cell = std::max(
                tile.width, tile.label.empty() ? 0 : fonts.Measure(Face::Regular, 13, tile.label) + 4);
            // Unlabelled tiles 64 wide advance by 74 from x = 24, and the last x that still fits
            // is 1752, so a row holds 24 of them.
            if (x + cell > kSheetWidth - kMargin) {
                x = kMargin;
                y += row + kGap;
                row = 0;
            }
            if (sheet != nullptr) {
                const int left = x + (cell - tile.width) / 2;
                Fill(*sheet, RoundRect(left - 3, y - 3, tile.width + 6, tile.height + 6, 6),
                     Solid(Hex(0x3A2C70)));
                DrawImage(*sheet, *tile.image, left, y, tile.width, tile.height);
                if (!tile.label.empty()) {
                    fonts.DrawText(*sheet, tile.label, x + cell / 2.0f, y + tile.height + 11,
                                   TextStyle{Face::Regular, 13, Solid(palette::kGreyLight)});
                }
            }
            x += cell + kGap;
            row = std::max(row, h);
        }
        y += row + kMargin;
    }
    return y;
}

}  // namespace

void BuildContactSheet(Fonts& fonts, OutputSet& out) {
    std::deque<Image> crops;
    std::vector<Section> sections = Sections(out);
    AddSpriteSections(out, crops, sections);
    const int height = Layout(fonts, sections, nullptr);
    Image sheet(kSheetWidth, height);
    Fill(sheet, RoundRect(0, 0, kSheetWidth, static_cast<float>(height), 0),
         Vertical(0, static_cast<float>(height), Hex(0x241848), Hex(0x160E30)));
    Layout(fonts, sections, &sheet);
    out.AddPng(kContactSheet, sheet);
}

}  // namespace artgen
