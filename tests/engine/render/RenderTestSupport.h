#pragma once

#include <memory>
#include <optional>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine::testing {

/// Appends an axis-aligned quad covering `rect` (UI pixels, origin bottom-left) to the list.
inline void AddRect(DrawList& list, const Rect& rect, Color color,
                    std::shared_ptr<const Texture> texture = nullptr,
                    std::optional<Rect> clip = std::nullopt) {
    const Vector2 corners[4] = {
        {rect.x, rect.y}, {rect.XMax(), rect.y}, {rect.XMax(), rect.YMax()}, {rect.x, rect.YMax()}};
    list.AddQuad(std::move(texture), corners, Rect{0, 0, 1, 1}, color, clip);
}

/// The pixel at column x, row y (row 0 at the top) of a top-row-first buffer.
inline Rgba8 PixelAt(const std::vector<Rgba8>& pixels, int width, int x, int row) {
    return pixels[static_cast<std::size_t>(row) * width + x];
}

}  // namespace engine::testing
