#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/render/DamageRegion.h"
#include "engine/render/DrawList.h"
#include "engine/render/sdl/SdlScaledCache.h"
#include "engine/render/sdl/SdlTextureCache.h"
#include "engine/render/sdl/SdlTintCache.h"

namespace engine::sdl {

/// The drawing shared by the SDL backends: DrawList commands through SDL_RenderGeometryRaw, clip
/// rectangles, lazy texture uploads and off-screen renders into Textures. Converts the UI's bottom-left,
/// y-up pixels into SDL's top-left, y-down ones. Main thread only; must die before its renderer.
class SdlDrawer {
public:
    /// How the backend wants its triangles handed over.
    struct Options {
        /// Draw uniformly tinted textured quads from pre-tinted copies (for SDL's software renderer,
        /// whose modulated blits are slow; a GPU modulates for free).
        bool preTint = false;
        /// Move the corners of axis-aligned quads onto whole pixels. SDL's software renderer blits such
        /// a quad as an integer rectangle, cutting its position and its size separately, so quads that
        /// share an edge at a fraction of a pixel (the slices of a scaled 9-sliced image) open a gap or
        /// overlap; rounded corners give every shared edge one pixel line. A GPU needs none of this.
        bool snapRectangles = false;
        /// Draw scaled axis-aligned pictures from copies scaled to their size on screen (SDL's software
        /// renderer: see SdlScaledCache). Needs snapRectangles.
        bool scaledCopies = false;
        /// The format textures are made in: the frame's, so a blit needs no conversion.
        Uint32 textureFormat = SDL_PIXELFORMAT_RGBA32;
    };

    SdlDrawer(SDL_Renderer* renderer, Options options)
        : m_Renderer(renderer),
          m_Options(options),
          m_Textures(renderer, options.textureFormat),
          m_Tints(renderer, options.textureFormat),
          m_Scaled(renderer, options.textureFormat, kScaledBudgetBytes) {}

    /// Clears the current render target to `clear` (replacing, not blending).
    void Clear(Color clear);
    /// Fills `region` (UI pixels, origin bottom-left) with `clear`, replacing what was there.
    void ClearRegion(const PixelRect& region, int height, Color clear);
    /// Draws into the current render target, whose height (in the coordinates SDL draws in) is `height`;
    /// with a `region` (UI pixels) only inside it, skipping commands that cannot reach it.
    void Draw(const DrawList& drawList, int height, const PixelRect* region = nullptr);
    /// Pixels of the current render target's region w × h at the origin, top row first.
    std::vector<Rgba8> ReadPixels(int width, int height);
    /// Same into a caller's buffer of width × height pixels; false (error logged) when SDL refuses.
    bool ReadPixelsInto(Rgba8* pixels, int width, int height);
    /// Draws into `target` through an SDL target texture, then copies the result into its pixels. The
    /// renderer's target, viewport, clip, scale, logical size and draw state are restored afterwards.
    void RenderToTarget(const DrawList& drawList, Texture& target, Color clear);
    /// Once per presented frame: lets the texture cache drop what is no longer drawn.
    void EndFrame() { m_Textures.Collect(); }

    SdlTextureCache& Textures() { return m_Textures; }
    std::size_t CopyBytes() const { return m_Tints.Bytes() + m_Scaled.Bytes(); }

private:
    // How a run of triangles is drawn: as given, from a pre-tinted copy, or not at all (alpha 0).
    struct RunStyle {
        enum class Kind : std::uint8_t { Plain, Tinted, Invisible } kind = Kind::Plain;
        SDL_Color tint{255, 255, 255, 255};
        bool operator==(const RunStyle& o) const {
            return kind == o.kind && tint.r == o.tint.r && tint.g == o.tint.g && tint.b == o.tint.b &&
                   tint.a == o.tint.a;
        }
    };

    // Scaled copies held at most: the main page's full-screen layers with room to spare.
    static constexpr std::size_t kScaledBudgetBytes = std::size_t{40} << 20;

    RunStyle StyleOf(const int* triangle, bool textured) const;
    void DrawGeometry(const DrawCommand& command, SDL_Texture* texture, const SDL_Color* colors,
                      std::size_t first, std::size_t indexCount, int vertexCount);
    void DrawRunWithCopies(const DrawCommand& command, SDL_Texture* texture, RunStyle style,
                           std::size_t first, std::size_t indexCount, int vertexCount);
    /// Whole-pixel screen and texel rectangles when six indices form a uniformly coloured, axis-aligned,
    /// unflipped quad showing a whole-texel part of the texture.
    bool AsPicture(const int* six, const DrawCommand& command, SDL_Rect& screen, SDL_Rect& texels) const;
    void DrawTriangles(const DrawCommand& command, SDL_Texture* texture);
    void DrawRun(const DrawCommand& command, SDL_Texture* texture, RunStyle style, std::size_t first,
                 std::size_t indexCount, int vertexCount);
    void FillRun(std::size_t first, std::size_t indexCount, int vertexCount);
    /// The screen rectangle when six indices form a uniformly coloured axis-aligned quad.
    bool AsRectangle(const int* six, SDL_FRect& rectangle) const;
    SDL_Texture* TargetTexture(int width, int height);
    /// Copies a command's indices into m_Indices, checking their range; false (logged) if one is bad.
    bool PrepareIndices(const std::vector<std::uint32_t>& indices, const std::vector<Vertex>& vertices);
    /// Rounds the corners of the axis-aligned quads among m_Indices (two triangles a-b-c, a-c-d).
    void SnapRectangles(const std::vector<Vertex>& vertices);

    SDL_Renderer* m_Renderer;
    Options m_Options;
    SdlTextureCache m_Textures;
    SdlTintCache m_Tints;
    SdlScaledCache m_Scaled;
    std::map<std::pair<int, int>, TexturePtr> m_Targets;  // reused render targets, by size
    std::vector<SDL_FPoint> m_Positions;
    std::vector<SDL_Color> m_Colors;
    std::vector<SDL_Color> m_White;
    std::vector<int> m_Indices;
    std::vector<std::uint8_t> m_Snap;  // per vertex: a corner of an axis-aligned quad
};

}  // namespace engine::sdl
