/*
 * Draws DrawLists through an SDL_Renderer, turning UI space (y up) into SDL's (y down). For each
 * command, Draw sets the clip, gets the texture and fills the position and colour arrays, then
 * PrepareIndices checks and rearranges the indices. DrawTriangles cuts them into runs of one
 * style, and DrawRun sends each run to rectangle fills, picture copies or SDL geometry. All these
 * steps share the member arrays, which describe the current command only and are overwritten by
 * the next. RenderToTarget takes the same path into an off-screen texture and reads the result
 * back into the CPU texture.
 */
#include "engine/render/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DrawListDiff.h"
#include "engine/render/sdl/PixelMath.h"

namespace engine::sdl {

namespace {

// A quad a-b-c, a-c-d whose texture turns a quarter against the screen: along its edge a-b, u stays and v
// changes where the edge runs along x (or the other way round along y).
bool TextureRunsCrosswise(const int* t, const std::vector<Vertex>& vertices) {
    const Vertex& a = vertices[static_cast<std::size_t>(t[0])];
    const Vertex& b = vertices[static_cast<std::size_t>(t[1])];
    // Compares the screen direction of edge a-b with its direction in the texture. An edge
    // (0,0)-(0,10) with uv (0,0)-(1,0) runs along y while u changes, so the result is true; with
    // uv (0,0)-(0,1) both run along y and it is false.
    const bool edgeAlongX = std::abs(a.position.x - b.position.x) > std::abs(a.position.y - b.position.y);
    const float du = std::abs(a.uv.x - b.uv.x), dv = std::abs(a.uv.y - b.uv.y);
    if (du == dv) return false;  // untextured, or not a quarter turn
    return edgeAlongX != (du > dv);
}
constexpr std::size_t kMaxTargets = 4;
constexpr SDL_Color kWhite{255, 255, 255, 255};

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A clip rectangle in UI pixels as SDL's integer rectangle; the edges round to the nearest pixel line.
SDL_Rect ToSdlClip(const Rect& clip, int height) {
    // Edges are rounded, not the size, so two clips that meet at 10.4 both end up at 10 with no
    // gap or overlap.
    int x0 = static_cast<int>(std::lround(clip.x));
    int x1 = static_cast<int>(std::lround(clip.XMax()));
    // The upper edge in UI space becomes the smaller y. In a frame 100 high, a clip from y 10 to
    // 30 gives top 70, bottom 90 and height 20.
    int top = height - static_cast<int>(std::lround(clip.YMax()));
    int bottom = height - static_cast<int>(std::lround(clip.y));
    return SDL_Rect{x0, top, x1 - x0, bottom - top};
}

SDL_Rect ToSdlRect(const PixelRect& rect, int height) {
    // y1 is the upper edge in UI space, so it gives SDL's top: y0 10 and y1 30 in a frame 100 high
    // become y 70, height 20.
    return SDL_Rect{rect.x0, height - rect.y1, rect.x1 - rect.x0, rect.y1 - rect.y0};
}

// Everything an off-screen render changes, so the frame in progress continues untouched.
struct RendererState {
    explicit RendererState(SDL_Renderer* renderer) : renderer(renderer) {
        target = SDL_GetRenderTarget(renderer);
        SDL_RenderGetViewport(renderer, &viewport);
        clipEnabled = SDL_RenderIsClipEnabled(renderer);
        SDL_RenderGetClipRect(renderer, &clip);
        SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
        SDL_RenderGetScale(renderer, &scaleX, &scaleY);
        SDL_GetRenderDrawColor(renderer, &color.r, &color.g, &color.b, &color.a);
        SDL_GetRenderDrawBlendMode(renderer, &blend);
    }
    ~RendererState() {
        // The order matters. The target goes back first, because SDL applies viewport, clip and
        // scale to the current target. The logical size computes a viewport and scale of its own,
        // so it precedes the saved ones, and the scale precedes viewport and clip because SDL
        // takes those in scaled units.
        SDL_SetRenderTarget(renderer, target);
        if (logicalWidth > 0) SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
        SDL_RenderSetScale(renderer, scaleX, scaleY);
        SDL_RenderSetViewport(renderer, &viewport);
        SDL_RenderSetClipRect(renderer, clipEnabled ? &clip : nullptr);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_SetRenderDrawBlendMode(renderer, blend);
    }
    // A copy would restore the renderer a second time when destroyed, so copying is ruled out.
    RendererState(const RendererState&) = delete;
    RendererState& operator=(const RendererState&) = delete;

    SDL_Renderer* renderer;
    SDL_Texture* target = nullptr;
    SDL_Rect viewport{};
    SDL_bool clipEnabled = SDL_FALSE;
    SDL_Rect clip{};
    int logicalWidth = 0, logicalHeight = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_Color color{};
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};
}  // namespace

void SdlDrawer::Clear(Color clear) {
    Rgba8 c = ToRgba8(clear);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_Renderer);
}

void SdlDrawer::ClearRegion(const PixelRect& region, int height, Color clear) {
    Rgba8 c = ToRgba8(clear);
    const SDL_Rect area = ToSdlRect(region, height);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    // Blending is off so the fill replaces the old pixels, alpha included; with it on, a
    // translucent clear colour would mix with what was there.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(m_Renderer, &area);
}

// `height` is the height of the surface being drawn to and anchors the y flip; a wrong value
// shifts everything vertically. With `region`, commands that do not reach it are skipped and the
// others are clipped to it, so pixels outside keep their content.
void SdlDrawer::Draw(const DrawList& drawList, int height, const PixelRect* region) {
    const auto flip = static_cast<float>(height);
    const SDL_Rect regionClip = region ? ToSdlRect(*region, height) : SDL_Rect{};
    for (const DrawCommand& command : drawList.commands) {
        if (command.vertices.empty() || command.indices.empty()) continue;
        if (region && PixelRect::Intersect(*region, CommandBounds(command)).Empty()) continue;
        // The clip is the command's own, the region, or the overlap when both are given; an empty
        // one skips the command. With neither, the clip left by the previous command has to be
        // taken off.
        if (command.clip || region) {
            SDL_Rect clip = command.clip ? ToSdlClip(*command.clip, height) : regionClip;
            if (region && command.clip && !SDL_IntersectRect(&clip, &regionClip, &clip)) continue;
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(m_Renderer, &clip);
        } else {
            SDL_RenderSetClipRect(m_Renderer, nullptr);
        }
        SDL_Texture* texture = m_Textures.Get(command.texture);
        // An untextured command also has a null SDL texture but goes on, drawn from its vertex
        // colours alone.
        if (command.texture && !texture) continue;  // failed upload, already logged

        const std::size_t count = command.vertices.size();
        m_Positions.resize(count);
        m_Colors.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Vertex& vertex = command.vertices[i];
            // In a frame 100 high, a vertex at y 10 lands at 90.
            m_Positions[i] = SDL_FPoint{vertex.position.x, flip - vertex.position.y};
            Rgba8 c = ToRgba8(vertex.color);
            m_Colors[i] = SDL_Color{c.r, c.g, c.b, c.a};
        }
        // Runs after the positions are filled, because it may round them and chooses the quad
        // diagonals from them.
        if (!PrepareIndices(command.indices, command.vertices)) continue;
        DrawTriangles(command, texture);
    }
    // Leaves no clip behind, so whoever uses the renderer next is not cut to the last command's
    // rectangle.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

// Classifies one triangle by its corner colours. Invisible needs all three equal with alpha 0.
// Tinted needs a texture, the preTint option and one colour other than white. The rest is Plain,
// with its tint fixed to white so that Plain triangles of different colours still compare equal
// and share a run.
SdlDrawer::RunStyle SdlDrawer::StyleOf(const int* triangle, bool textured) const {
    const SDL_Color& c = m_Colors[triangle[0]];
    const bool uniform = SameColor(c, m_Colors[triangle[1]]) && SameColor(c, m_Colors[triangle[2]]);
    if (uniform && c.a == 0) return {RunStyle::Kind::Invisible, c};
    // The alpha is rounded so that close fade steps share one tinted copy: 126 to 129 all become
    // 128.
    if (textured && m_Options.preTint && uniform && !SameColor(c, kWhite))
        return {RunStyle::Kind::Tinted, SDL_Color{c.r, c.g, c.b, QuantiseFadeAlpha(c.a)}};
    return {RunStyle::Kind::Plain, kWhite};
}

void SdlDrawer::DrawTriangles(const DrawCommand& command, SDL_Texture* texture) {
    const int count = static_cast<int>(command.vertices.size());
    // Indices left over after the last full triangle are dropped: 8 indices draw as 6.
    const std::size_t n = m_Indices.size() - m_Indices.size() % 3;
    // SDL reads one colour per vertex, so the white array must be at least as long as the
    // command's vertices. It only grows, and every entry stays white.
    if (m_Options.preTint && texture && m_White.size() < command.vertices.size())
        m_White.resize(command.vertices.size(), kWhite);
    // Consecutive triangles with the same style go to SDL together, so quads stay whole for its fast path.
    std::size_t start = 0;
    RunStyle style = n ? StyleOf(&m_Indices[0], texture != nullptr) : RunStyle{};
    // The pass with i == n has no next triangle and only flushes the last run. With styles A A B
    // and n 9, nothing is drawn at 3, indices 0 to 5 go out at 6 and indices 6 to 8 at 9.
    for (std::size_t i = 3; i <= n; i += 3) {
        RunStyle next = i < n ? StyleOf(&m_Indices[i], texture != nullptr) : RunStyle{};
        if (i < n && next == style) continue;
        DrawRun(command, texture, style, start, i - start, count);
        start = i;
        style = next;
    }
}

void SdlDrawer::DrawRun(const DrawCommand& command, SDL_Texture* texture, RunStyle style, std::size_t first,
                        std::size_t indexCount, int vertexCount) {
    // Invisible runs are dropped before any SDL call; nothing of them would show after blending.
    if (style.kind == RunStyle::Kind::Invisible) return;
    if (!texture) {
        FillRun(first, indexCount, vertexCount);
        return;
    }
    if (m_Options.scaledCopies) {
        DrawRunWithCopies(command, texture, style, first, indexCount, vertexCount);
        return;
    }
    const SDL_Color* colors = m_Colors.data();
    if (style.kind == RunStyle::Kind::Tinted) {
        // The copy already contains the tint, so it is drawn with white; the vertex colours would
        // apply the tint twice. Without a copy, the original texture and the vertex colours stay
        // in place and SDL does the tinting.
        if (SDL_Texture* tinted = m_Tints.Get(*command.texture, style.tint)) {
            texture = tinted;
            colors = m_White.data();
        }
    }
    DrawGeometry(command, texture, colors, first, indexCount, vertexCount);
}

void SdlDrawer::DrawGeometry(const DrawCommand& command, SDL_Texture* texture, const SDL_Color* colors,
                             std::size_t first, std::size_t indexCount, int vertexCount) {
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    // Texture coordinates are read straight from the command's vertices, with sizeof(Vertex) as
    // the stride. The vertex count covers the whole command, since indices refer to all its
    // vertices; only the index range is limited to the run.
    if (SDL_RenderGeometryRaw(m_Renderer, texture, &m_Positions[0].x, sizeof(SDL_FPoint), colors,
                              sizeof(SDL_Color), &command.vertices[0].uv.x, sizeof(Vertex), vertexCount,
                              m_Indices.data() + first, static_cast<int>(indexCount), sizeof(int)) != 0) {
        Debug::LogError(std::string("draw command refused: ") + SDL_GetError());
    }
}

void SdlDrawer::DrawRunWithCopies(const DrawCommand& command, SDL_Texture* texture, RunStyle style,
                                  std::size_t first, std::size_t indexCount, int vertexCount) {
    // The rest of the run as triangles, from the pre-tinted texture (made only when needed).
    auto drawTriangles = [&](std::size_t from, std::size_t to) {
        // Two pictures in a row leave nothing pending between them.
        if (to <= from) return;
        SDL_Texture* drawn = texture;
        const SDL_Color* colors = m_Colors.data();
        if (style.kind == RunStyle::Kind::Tinted) {
            if (SDL_Texture* tinted = m_Tints.Get(*command.texture, style.tint)) {
                drawn = tinted;
                colors = m_White.data();
            }
        }
        DrawGeometry(command, drawn, colors, from, to - from, vertexCount);
    };
    const std::size_t end = first + indexCount;
    // Everything from `pending` up to i is still undrawn. It has to go out before a picture is
    // copied, or later content would end up beneath earlier content.
    std::size_t pending = first;
    for (std::size_t i = first; i < end;) {
        SDL_Rect screen, texels;
        // Scaled or tinted pictures come from a copy of their own texels: never a copy of a whole page.
        const bool tinted = style.kind == RunStyle::Kind::Tinted;
        // An untinted picture at its natural size gains nothing from a copy and stays with the
        // pending triangles.
        if (i + 6 <= end && AsPicture(&m_Indices[i], command, screen, texels) &&
            (tinted || screen.w != texels.w || screen.h != texels.h)) {
            SDL_Texture* copy =
                m_Scaled.Get(*command.texture, texels, screen.w, screen.h, tinted ? style.tint : kWhite);
            // If no copy could be had, the quad is left pending and is drawn as ordinary
            // triangles.
            if (copy) {
                drawTriangles(pending, i);
                SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
                SDL_RenderCopy(m_Renderer, copy, nullptr, &screen);
                i += 6;
                pending = i;
                continue;
            }
        }
        // Steps one triangle, not two, so a quad that starts at the very next triangle is still
        // found.
        i += 3;
    }
    drawTriangles(pending, end);
}

// Accepts two triangles only if they show an upright, unmirrored block of whole texels on whole
// screen pixels, which a plain rectangle copy can reproduce. `screen` and `texels` are set only on
// success; every refusal leaves the quad to the triangle path.
bool SdlDrawer::AsPicture(const int* six, const DrawCommand& command, SDL_Rect& screen,
                          SDL_Rect& texels) const {
    SDL_FRect area;
    if (!AsRectangle(six, area)) return false;
    const float x0 = area.x, y0 = area.y, x1 = area.x + area.w, y1 = area.y + area.h;
    if (x0 != std::round(x0) || y0 != std::round(y0) || x1 != std::round(x1) || y1 != std::round(y1))
        return false;
    // Texture coordinates at the left/right and top/bottom edges, the same for both corners on an edge.
    float u[2] = {NAN, NAN}, v[2] = {NAN, NAN};
    for (int k = 0; k < 6; ++k) {
        const SDL_FPoint& p = m_Positions[six[k]];
        const Vector2& uv = command.vertices[six[k]].uv;
        // Exact comparison works here: AsRectangle has established that each corner lies on one of
        // two x and two y values, and x0 and y0 are the smaller ones.
        float& uSide = u[p.x == x0 ? 0 : 1];
        float& vSide = v[p.y == y0 ? 0 : 1];
        // NAN marks an edge not seen yet. The first corner on an edge sets its coordinate and
        // later corners must match it, which also refuses turned and skewed pictures.
        if (std::isnan(uSide)) uSide = uv.x;
        if (std::isnan(vSide)) vSide = uv.y;
        if (uSide != uv.x || vSide != uv.y) return false;
    }
    const float width = static_cast<float>(command.texture->Width());
    const float height = static_cast<float>(command.texture->Height());
    // For a texture 64 wide, u from 0.25 to 0.75 gives texels 16 to 48, a block 32 wide.
    const float tx0 = u[0] * width, tx1 = u[1] * width, ty0 = v[0] * height, ty1 = v[1] * height;
    // Dividing by the texture size and multiplying back can miss a whole number slightly, hence
    // the tolerance of a thousandth of a texel.
    auto whole = [](float t) { return std::abs(t - std::round(t)) < 1e-3f; };
    // Requiring the first edge to be the smaller refuses mirrored and zero-width pictures, and the
    // negated form refuses NaN as well.
    if (!(tx0 < tx1 && ty0 < ty1) || !whole(tx0) || !whole(tx1) || !whole(ty0) || !whole(ty1)) return false;
    texels = SDL_Rect{static_cast<int>(std::round(tx0)), static_cast<int>(std::round(ty0)),
                      static_cast<int>(std::round(tx1 - tx0)), static_cast<int>(std::round(ty1 - ty0))};
    // Coordinates outside 0..1 would name texels that do not exist, so no block can be copied for
    // them.
    if (texels.x < 0 || texels.y < 0 || texels.x + texels.w > command.texture->Width() ||
        texels.y + texels.h > command.texture->Height()) {
        return false;
    }
    screen = SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                      static_cast<int>(y1 - y0)};
    return true;
}

// Corners are matched by index, not position, so triangles with their own duplicates of the shared
// corners do not count. For indices 0 1 2 2 3 0, the shared pair is 0 and 2, and the opposite
// corners are 1 and 3.
bool SdlDrawer::AsRectangle(const int* six, SDL_FRect& rectangle) const {
    // Two triangles sharing a diagonal whose ends differ in x and in y, the other two corners opposite.
    int unshared[2] = {-1, -1};
    int shared[2] = {-1, -1};
    int sharedCount = 0;
    for (int k = 0; k < 3; ++k) {
        const bool inSecond = six[k] == six[3] || six[k] == six[4] || six[k] == six[5];
        if (!inSecond) {
            unshared[0] = six[k];
        } else if (sharedCount < 2) {
            shared[sharedCount++] = six[k];
        }
    }
    for (int k = 3; k < 6; ++k) {
        if (six[k] != six[0] && six[k] != six[1] && six[k] != six[2]) unshared[1] = six[k];
    }
    // Fails for triangles that share one corner or none, and for the same triangle given twice.
    if (sharedCount != 2 || unshared[0] < 0 || unshared[1] < 0) return false;
    const SDL_FPoint& a = m_Positions[shared[0]];
    const SDL_FPoint& c = m_Positions[shared[1]];
    const SDL_FPoint& b = m_Positions[unshared[0]];
    const SDL_FPoint& d = m_Positions[unshared[1]];
    if (a.x == c.x || a.y == c.y) return false;
    // The shared corners fix the rectangle, leaving two free corners. b and d must take one each;
    // both on the same one would be two overlapping triangles covering only half the area.
    const bool bFirst = b.x == a.x && b.y == c.y, bSecond = b.x == c.x && b.y == a.y;
    const bool dFirst = d.x == a.x && d.y == c.y, dSecond = d.x == c.x && d.y == a.y;
    if (!((bFirst && dSecond) || (bSecond && dFirst))) return false;
    // One fill has one colour, so all six corners must agree.
    const SDL_Color& color = m_Colors[six[0]];
    for (int k = 1; k < 6; ++k) {
        if (!SameColor(color, m_Colors[six[k]])) return false;
    }
    rectangle = SDL_FRect{std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
    return true;
}

void SdlDrawer::FillRun(std::size_t first, std::size_t indexCount, int vertexCount) {
    // Uniform axis-aligned rectangles go to SDL's rectangle fill, which skips blending when opaque (SDL's
    // geometry path blends every pixel, several times slower); anything else is drawn as triangles.
    const std::size_t end = first + indexCount;
    std::size_t i = first;
    while (i < end) {
        SDL_FRect rectangle;
        if (i + 6 <= end && AsRectangle(&m_Indices[i], rectangle)) {
            const SDL_Color& c = m_Colors[m_Indices[i]];
            // An opaque colour hides what lies beneath, so blending can be left out without
            // changing the result.
            SDL_SetRenderDrawBlendMode(m_Renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(m_Renderer, &rectangle);
            i += 6;
            continue;
        }
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
        // Sends a single triangle, so the next pass can still recognise a rectangle beginning
        // right after it.
        if (SDL_RenderGeometryRaw(m_Renderer, nullptr, &m_Positions[0].x, sizeof(SDL_FPoint), m_Colors.data(),
                                  sizeof(SDL_Color), nullptr, 0, vertexCount, m_Indices.data() + i, 3,
                                  sizeof(int)) != 0) {
            Debug::LogError(std::string("draw command refused: ") + SDL_GetError());
        }
        i += 3;
    }
}

// Turns a command's indices into the ints SDL takes and rearranges quads for speed. False means
// the whole command must be skipped; m_Indices then still holds older content.
bool SdlDrawer::PrepareIndices(const std::vector<std::uint32_t>& indices,
                               const std::vector<Vertex>& vertices) {
    const std::size_t vertexCount = vertices.size();
    const std::size_t n = indices.size();
    // All indices are checked before any is used, because the steps after this read positions and
    // colours through them unchecked.
    for (std::uint32_t index : indices) {
        if (index >= vertexCount) {
            Debug::LogError("draw command skipped: an index points past its vertices");
            return false;
        }
    }
    m_Indices.resize(n);
    for (std::size_t i = 0; i < n; ++i) m_Indices[i] = static_cast<int>(indices[i]);
    // Must come before the loop below: it recognises quads by the a-b-c, a-c-d index pattern,
    // which the re-split there destroys.
    if (m_Options.snapRectangles) SnapRectangles(vertices);
    // SDL's software renderer blits an axis-aligned quad as a rectangle (many times faster than
    // rasterising two triangles) only when its diagonal runs top-left to bottom-right on screen. Quads
    // come split along the other diagonal after the y flip, so split those the other way: same pixels.
    for (std::size_t i = 0; i + 6 <= n; i += 3) {
        int* t = &m_Indices[i];
        if (t[3] != t[0] || t[4] != t[2]) continue;
        const SDL_FPoint& a = m_Positions[t[0]];
        const SDL_FPoint& c = m_Positions[t[2]];
        // y grows downwards by now. A quad from a (0,90) to c (10,80) rises to the right, so this
        // is false and an ordinary picture is split the other way.
        const bool blitDiagonal = (a.x < c.x) == (a.y < c.y);  // top-left to bottom-right
        // SDL's blit ignores a picture turned a quarter: keep such a quad on the triangle path.
        if (blitDiagonal != TextureRunsCrosswise(t, vertices)) continue;
        const int ia = t[0], ib = t[1], ic = t[2], id = t[5];
        // Indices 0 1 2 0 2 3 become 1 2 3 3 0 1: the diagonal moves from 0-2 to 1-3, while the
        // corners covered and the winding stay the same.
        const int rotated[6] = {ib, ic, id, id, ia, ib};
        std::copy(rotated, rotated + 6, t);
        // Together with the loop's own step this passes the whole quad, so its second triangle is
        // not paired with the next one.
        i += 3;
    }
    return true;
}

void SdlDrawer::SnapRectangles(const std::vector<Vertex>& vertices) {
    // Corners are flagged first and rounded afterwards, so every test sees the original positions
    // and a vertex used by several quads is rounded once.
    m_Snap.assign(m_Positions.size(), 0);
    for (std::size_t i = 0; i + 6 <= m_Indices.size(); i += 3) {
        const int* t = &m_Indices[i];
        if (t[3] != t[0] || t[4] != t[2]) continue;
        if (TextureRunsCrosswise(t, vertices)) continue;
        const SDL_FPoint &a = m_Positions[t[0]], &b = m_Positions[t[1]], &c = m_Positions[t[2]],
                         &d = m_Positions[t[5]];
        // Accepts quads whose sides follow the screen axes, with a-b along x or along y; rotated
        // and skewed ones keep their exact positions.
        const bool alongX = a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x;
        const bool alongY = a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y;
        if (!alongX && !alongY) continue;
        // Entries 3 and 4 repeat a and c, so 0, 1, 2 and 5 are the four distinct corners.
        for (int k : {0, 1, 2, 5}) m_Snap[t[k]] = 1;
        i += 3;
    }
    // A vertex shared with other triangles moves with them, so neighbours stay joined.
    for (std::size_t v = 0; v < m_Positions.size(); ++v) {
        if (!m_Snap[v]) continue;
        // Each edge is rounded by itself: a quad from 10.4 to 20.6 becomes 10 to 21, so its width
        // can change by up to a pixel.
        m_Positions[v].x = std::round(m_Positions[v].x);
        m_Positions[v].y = std::round(m_Positions[v].y);
    }
}

std::vector<Rgba8> SdlDrawer::ReadPixels(int width, int height) {
    std::vector<Rgba8> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    ReadPixelsInto(pixels.data(), width, height);
    return pixels;
}

// Reads from whatever target is current. `pixels` must have room for width × height entries,
// written in rows without padding.
bool SdlDrawer::ReadPixelsInto(Rgba8* pixels, int width, int height) {
    SDL_Rect area{0, 0, width, height};
    if (SDL_RenderReadPixels(m_Renderer, &area, SDL_PIXELFORMAT_RGBA32, pixels,
                             width * static_cast<int>(sizeof(Rgba8))) != 0) {
        Debug::LogError(std::string("cannot read pixels back: ") + SDL_GetError());
        return false;
    }
    return true;
}

SDL_Texture* SdlDrawer::TargetTexture(int width, int height) {
    auto key = std::make_pair(width, height);
    // The texture stays owned by m_Targets; the pointer holds until a new size pushes that entry
    // out.
    if (auto found = m_Targets.find(key); found != m_Targets.end()) return found->second.get();
    // Keeps at most four sizes: a fifth drops the container's first entry, which need not be the
    // oldest.
    if (m_Targets.size() >= kMaxTargets) m_Targets.erase(m_Targets.begin());
    TexturePtr texture(
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!texture) {
        Debug::LogError("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                        " render target: " + SDL_GetError());
        return nullptr;
    }
    return m_Targets.emplace(key, std::move(texture)).first->second.get();
}

void SdlDrawer::RenderToTarget(const DrawList& drawList, Texture& target, Color clear) {
    // Upload what the list draws before the target changes, in case it draws the target into itself.
    for (const DrawCommand& command : drawList.commands) m_Textures.Get(command.texture);
    SDL_Texture* texture = TargetTexture(target.Width(), target.Height());
    // On failure the target keeps its pixels and version, so nothing is uploaded again for it.
    if (!texture) return;
    {
        // The inner block ends the saved state's life, so the renderer is put back on the early
        // return as well as on the normal way out.
        RendererState saved(m_Renderer);
        // With logical size, scale and viewport reset, one drawing unit is one pixel of the
        // target, whatever the window's frame uses.
        SDL_RenderSetLogicalSize(m_Renderer, 0, 0);
        if (SDL_SetRenderTarget(m_Renderer, texture) != 0) {
            Debug::LogError(std::string("cannot render off-screen: ") + SDL_GetError());
            return;
        }
        SDL_RenderSetScale(m_Renderer, 1.0f, 1.0f);
        SDL_RenderSetViewport(m_Renderer, nullptr);
        Clear(clear);
        Draw(drawList, target.Height());
        // Has to happen inside the block, while the off-screen texture is still the current
        // target.
        ReadPixelsInto(target.Pixels().data(), target.Width(), target.Height());
    }
    // Writing through Pixels() does not change the version, so this is what makes the next draw
    // upload the new content.
    target.MarkChanged();
}

}  // namespace engine::sdl
