#pragma once

#include <SDL.h>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

namespace bench {

/// The anchor of the frame benchmarks: the engine's own draw list replayed through plain SDL the way a
/// hand-written SDL program draws it — a software renderer on a frame surface of the same format, each
/// texture uploaded once, every frame cleared, each axis-aligned quad one SDL_RenderCopyF with its colour
/// and alpha modulation (or a rectangle fill), anything else SDL_RenderGeometryRaw. What drawing the
/// same screen costs with SDL alone.
class PlainSdlReplay {
public:
    PlainSdlReplay(const engine::DrawList& list, int width, int height);
    ~PlainSdlReplay();
    PlainSdlReplay(const PlainSdlReplay&) = delete;
    PlainSdlReplay& operator=(const PlainSdlReplay&) = delete;

    /// Clears, draws every command and flushes.
    void Frame();
    bool Ready() const { return m_Renderer != nullptr; }

private:
    // One axis-aligned quad as SDL's copy takes it.
    struct Quad {
        SDL_FRect screen;
        SDL_Rect texels;
        SDL_Color color;
    };
    struct Command {
        SDL_Texture* texture = nullptr;
        std::vector<Quad> quads;       // drawn instead of the geometry when every triangle was part of one
        std::vector<float> positions;  // x, y per vertex, y flipped to SDL's top-down rows
        std::vector<SDL_Color> colors;
        std::vector<float> uvs;
        std::vector<int> indices;
        bool clipped = false;
        SDL_Rect clip{};
    };

    int m_Height;
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::vector<SDL_Texture*> m_Textures;
    std::vector<Command> m_Commands;
};

}  // namespace bench
