/*
 * Turns an engine draw list into SDL-ready commands once, in the constructor, and draws them again
 * on each Frame call. Textures are uploaded and vertices flipped to top-down rows during
 * construction, so a frame only issues SDL calls. Every command keeps its raw triangles, and one
 * that AsQuads recognises also gets a quad list, which Frame then prefers. If the surface or
 * renderer can't be made, construction stops early with no commands and Ready reports false.
 */
#include "bench/support/PlainSdlReplay.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Texture.h"

namespace bench {

namespace {
// The quads DrawList::AddQuad makes (corners counter-clockwise from bottom-left, indices 0 1 2 0 2 3),
// when axis-aligned and of one colour; false for anything else.
bool AsQuads(const engine::DrawCommand& command, int height, int textureWidth, int textureHeight,
             std::vector<SDL_FRect>& screens, std::vector<SDL_Rect>& texels, std::vector<SDL_Color>& colors) {
    // Six indices are required for each four vertices, so 8 vertices need exactly 12. This also
    // keeps the index comparison below inside the vector.
    if (command.indices.size() != command.vertices.size() / 4 * 6 || command.vertices.size() % 4 != 0)
        return false;
    // A mismatch in a later quad returns false with earlier quads already in the output vectors,
    // so a caller must use them only when the result is true.
    for (std::size_t q = 0; q < command.vertices.size() / 4; ++q) {
        const std::uint32_t base = static_cast<std::uint32_t>(q * 4);
        const std::uint32_t expected[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        if (!std::equal(expected, expected + 6, command.indices.begin() + static_cast<std::ptrdiff_t>(q * 6)))
            return false;
        const engine::Vertex* v = &command.vertices[base];
        // Corners 0 and 1 share the bottom edge, 2 and 3 the top, 0 and 3 the left, 1 and 2 the
        // right. The comparison is exact, so even a slight rotation sends the command to the
        // geometry path.
        if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
            v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x)
            return false;
        if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
        // The rectangle starts at the top edge, v[2], after the flip: with height 600, a quad from
        // y 100 to 150 gets screen y 450 and height 50.
        screens.push_back({v[0].position.x, static_cast<float>(height) - v[2].position.y,
                           v[1].position.x - v[0].position.x, v[2].position.y - v[0].position.y});
        // Texels run from the top-left corner v[3] to the bottom-right v[1]. On a 64-row texture,
        // uv.y from 0.25 to 0.75 gives row 16 and height 32.
        texels.push_back({static_cast<int>(std::lround(v[3].uv.x * textureWidth)),
                          static_cast<int>(std::lround(v[3].uv.y * textureHeight)),
                          static_cast<int>(std::lround((v[1].uv.x - v[3].uv.x) * textureWidth)),
                          static_cast<int>(std::lround((v[1].uv.y - v[3].uv.y) * textureHeight))});
        engine::Rgba8 c = engine::ToRgba8(v[0].color);
        colors.push_back({c.r, c.g, c.b, c.a});
    }
    return true;
}
}  // namespace

PlainSdlReplay::PlainSdlReplay(const engine::DrawList& list, int width, int height) : m_Height(height) {
    m_Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_Surface) m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
    if (!m_Renderer) return;
    // Keyed by texture address, so commands sharing a texture share one SDL texture, and
    // m_Textures holds each handle once for the destructor.
    std::map<const engine::Texture*, SDL_Texture*> uploaded;
    for (const engine::DrawCommand& source : list.commands) {
        Command command;
        if (const engine::Texture* texture = source.texture.get()) {
            auto [at, fresh] = uploaded.try_emplace(texture, nullptr);
            if (fresh) {
                at->second = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               texture->Width(), texture->Height());
                // The pitch is in bytes: four per RGBA pixel, with no padding between rows.
                SDL_UpdateTexture(at->second, nullptr, texture->Pixels().data(), texture->Width() * 4);
                SDL_SetTextureBlendMode(at->second, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(at->second, SDL_ScaleModeLinear);
                m_Textures.push_back(at->second);
            }
            command.texture = at->second;
        }
        std::vector<SDL_FRect> screens;
        std::vector<SDL_Rect> texels;
        std::vector<SDL_Color> colors;
        // Without a texture, 1 by 1 merely gives AsQuads a valid scale; the fill path in Frame
        // ignores the texels.
        const int tw = source.texture ? source.texture->Width() : 1,
                  th = source.texture ? source.texture->Height() : 1;
        if (AsQuads(source, height, tw, th, screens, texels, colors)) {
            for (std::size_t q = 0; q < screens.size(); ++q)
                command.quads.push_back({screens[q], texels[q], colors[q]});
        }
        for (const engine::Vertex& vertex : source.vertices) {
            command.positions.push_back(vertex.position.x);
            command.positions.push_back(static_cast<float>(height) - vertex.position.y);
            engine::Rgba8 c = engine::ToRgba8(vertex.color);
            command.colors.push_back({c.r, c.g, c.b, c.a});
            command.uvs.push_back(vertex.uv.x);
            command.uvs.push_back(vertex.uv.y);
        }
        for (std::uint32_t index : source.indices) command.indices.push_back(static_cast<int>(index));
        if (source.clip) {
            const engine::Rect& r = *source.clip;
            // Each edge is rounded on its own and the size taken from the difference, so clips
            // that meet at an edge still meet: x from 10.4 to 20.6 becomes 10 to 21, width 11.
            int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.XMax()));
            int top = height - static_cast<int>(std::lround(r.YMax()));
            int bottom = height - static_cast<int>(std::lround(r.y));
            command.clipped = true;
            command.clip = {x0, top, x1 - x0, bottom - top};
        }
        m_Commands.push_back(std::move(command));
    }
}

// Order matters: SDL_DestroyRenderer also frees its textures, so they go first, and the surface
// goes last because the renderer draws into it.
PlainSdlReplay::~PlainSdlReplay() {
    for (SDL_Texture* texture : m_Textures) SDL_DestroyTexture(texture);
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Surface) SDL_FreeSurface(m_Surface);
}

void PlainSdlReplay::Frame() {
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_Renderer);
    for (const Command& command : m_Commands) {
        if (command.indices.empty()) continue;
        // Null lifts the clip, so an unclipped command doesn't inherit the one set before it.
        SDL_RenderSetClipRect(m_Renderer, command.clipped ? &command.clip : nullptr);
        if (!command.quads.empty()) {
            for (const Quad& quad : command.quads) {
                if (command.texture) {
                    // Modulation is state of the texture, which other quads and commands share, so
                    // it is set again before each copy.
                    SDL_SetTextureColorMod(command.texture, quad.color.r, quad.color.g, quad.color.b);
                    SDL_SetTextureAlphaMod(command.texture, quad.color.a);
                    SDL_RenderCopyF(m_Renderer, command.texture, &quad.texels, &quad.screen);
                } else {
                    // An opaque fill gives the same pixels without blending; only alpha below 255
                    // needs the blend.
                    SDL_SetRenderDrawBlendMode(
                        m_Renderer, quad.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(m_Renderer, quad.color.r, quad.color.g, quad.color.b,
                                           quad.color.a);
                    SDL_RenderFillRectF(m_Renderer, &quad.screen);
                }
            }
            continue;
        }
        // Strides are in bytes, two floats for each position and uv. There is one colour per
        // vertex, so the colour count serves as the vertex count.
        SDL_RenderGeometryRaw(m_Renderer, command.texture, command.positions.data(), 2 * sizeof(float),
                              command.colors.data(), sizeof(SDL_Color), command.uvs.data(), 2 * sizeof(float),
                              static_cast<int>(command.colors.size()), command.indices.data(),
                              static_cast<int>(command.indices.size()), sizeof(int));
    }
    // SDL may queue render calls; flushing makes their work happen inside Frame, where a timing of
    // it counts them.
    SDL_RenderFlush(m_Renderer);
}

}  // namespace bench
