/*
 * Turns a list of named images into one sheet plus a JSON text that says where each one landed.
 * Pack checks the names, sorts a list of indices by size, tries Skyline at growing widths until
 * the result fits, then copies the pixels and writes the text. The sprites themselves are not
 * reordered, so places, sheet and text all line up by the sprite's index.
 */
#include "tools/artgen/Atlas.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <set>
#include <stdexcept>

namespace artgen {

namespace {

struct Placement {
    int x = 0;
    int y = 0;
};

// Skyline bottom-left packing at a fixed width: each sprite goes where its top edge ends highest up.
// Returns the height used, or -1 when a sprite is wider than the sheet.
int Skyline(const std::vector<SpriteDef>& sprites, const std::vector<std::size_t>& order, int width,
            int padding, std::vector<Placement>& out) {
    struct Segment {
        int x, y, width;
    };
    // The segments run left to right, cover the full width without gaps and hold the lowest free y
    // above each stretch, with y growing downwards. The first one starts at 0, so a sprite no
    // wider than the sheet finds a place.
    std::vector<Segment> line{{0, 0, width}};
    int used = 0;
    for (std::size_t index : order) {
        const int w = sprites[index].image.Width() + 2 * padding;
        const int h = sprites[index].image.Height() + 2 * padding;
        if (w > width) return -1;
        int bestTop = 1 << 30, bestX = 0, bestY = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int x = line[i].x;
            // Segments are sorted by x, so once one start leaves too little room, the later ones
            // do too.
            if (x + w > width) break;
            int y = 0;
            // The sprite must clear the deepest segment it spans, not just the one it starts on.
            for (std::size_t j = i; j < line.size() && line[j].x < x + w; ++j) y = std::max(y, line[j].y);
            // The strict comparison keeps the leftmost of equally good places.
            if (y + h < bestTop) {
                bestTop = y + h;
                bestX = x;
                bestY = y;
            }
        }
        out[index] = {bestX + padding, bestY + padding};
        used = std::max(used, bestTop);
        // Raise the skyline under the new sprite.
        std::vector<Segment> next;
        // On an empty 128 wide line, a padded sprite of 44 by 34 leaves a segment at x 0, y 34,
        // width 44 and one at x 44, y 0, width 84.
        for (const Segment& s : line) {
            const int end = s.x + s.width;
            if (end <= bestX || s.x >= bestX + w) {
                next.push_back(s);
                continue;
            }
            if (s.x < bestX) next.push_back({s.x, s.y, bestX - s.x});
            // A sprite can cover several old segments. Once its own segment is the last in the
            // list this test fails, so it is added a single time.
            if (next.empty() || next.back().x + next.back().width <= bestX)
                next.push_back({bestX, bestTop, w});
            if (end > bestX + w) next.push_back({bestX + w, s.y, end - bestX - w});
        }
        line.clear();
        for (const Segment& s : next) {
            // Neighbours of equal height are joined, which keeps the list short.
            if (!line.empty() && line.back().y == s.y) {
                line.back().width += s.width;
            } else {
                line.push_back(s);
            }
        }
    }
    return used;
}

std::string FormatFloat(float value) {
    char text[32];
    // %g drops trailing zeros, so 0.5 is written as 0.5 and 1 as 1.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string EscapeJson(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

}  // namespace

void AtlasBuilder::Add(SpriteDef sprite) {
    m_Sprites.push_back(std::move(sprite));
}

PackedAtlas AtlasBuilder::Pack(int padding) const {
    std::set<std::string> names;
    for (const SpriteDef& s : m_Sprites) {
        if (!names.insert(s.name).second) throw std::runtime_error("artgen: sprite name repeated: " + s.name);
    }
    std::vector<std::size_t> order(m_Sprites.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort leaves sprites of equal size in the order they were added, so the same input
    // packs the same way each time.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Image& ia = m_Sprites[a].image;
        const Image& ib = m_Sprites[b].image;
        return ia.Height() != ib.Height() ? ia.Height() > ib.Height() : ia.Width() > ib.Width();
    });

    // The narrowest power-of-two width whose packing is no taller than it is wide.
    std::vector<Placement> places(m_Sprites.size());
    int width = 128;
    int height = -1;
    for (; width <= 4096; width *= 2) {
        // A failed try may leave places half filled, but the next width overwrites them from the
        // start.
        height = Skyline(m_Sprites, order, width, padding, places);
        if (height >= 0 && height <= width) break;
    }
    if (width > 4096) throw std::runtime_error("artgen: atlas does not fit in 4096 pixels");
    // Rounds up to a multiple of 4: 130 becomes 132 and 128 stays. The width is a multiple of 4
    // itself, so the height still does not exceed it.
    height = (height + 3) / 4 * 4;

    PackedAtlas atlas{Image(width, height), "{\"sprites\":[\n"};
    for (std::size_t i = 0; i < m_Sprites.size(); ++i) {
        const SpriteDef& s = m_Sprites[i];
        const Placement p = places[i];
        const int w = s.image.Width();
        const int h = s.image.Height();
        // The loop runs over the padding ring as well, and clamping picks the nearest edge pixel
        // there. The recorded rect starts at the sprite's own first pixel and leaves the ring out.
        for (int y = -padding; y < h + padding; ++y) {
            for (int x = -padding; x < w + padding; ++x) {
                atlas.sheet.At(p.x + x, p.y + y) =
                    s.image.At(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
            }
        }
        atlas.json += "  {\"name\":\"" + EscapeJson(s.name) + "\",\"rect\":[" + std::to_string(p.x) + "," +
                      std::to_string(p.y) + "," + std::to_string(w) + "," + std::to_string(h) +
                      "],\"pivot\":[" + FormatFloat(s.pivotX) + "," + FormatFloat(s.pivotY) +
                      "],\"border\":[" + std::to_string(s.border.left) + "," +
                      std::to_string(s.border.bottom) + "," + std::to_string(s.border.right) + "," +
                      std::to_string(s.border.top) + "]}" + (i + 1 < m_Sprites.size() ? ",\n" : "\n");
    }
    atlas.json += "]}\n";
    return atlas;
}

}  // namespace artgen
