#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

/// Size of a run of text at one pixel size, in pixels. `height` is the run's box (ascent + descent);
/// `lineHeight` the distance between baselines of consecutive lines.
struct TextMetrics {
    float width = 0.0f;
    float height = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;  // positive: pixels below the baseline
    float lineHeight = 0.0f;
};

/// A TrueType face, opened once per pixel size on demand. Main thread only. Holding a Font keeps its
/// open sizes and its cache of rasterised runs alive.
class Font {
public:
    /// Opens a .ttf/.otf file; null and an error log when it cannot be read as a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path);
    /// The UI face: Roboto Regular or Bold, DejaVu Sans when Roboto is not installed. Loaded once, shared.
    /// Null (and an error log) only when no face at all can be found.
    static std::shared_ptr<Font> Default(bool bold);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Size of one line of UTF-8 text (no line breaks interpreted) at `pixelSize`.
    TextMetrics Measure(std::string_view utf8, int pixelSize) const;
    /// The run as white pixels whose alpha is the glyph coverage, `Measure().height` rows tall; cached by
    /// (text, size) so the same run returns the same texture. An empty run gives a 1×1 transparent texture.
    std::shared_ptr<const Texture> Rasterize(std::string_view utf8, int pixelSize) const;

    const std::filesystem::path& Path() const;

    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
