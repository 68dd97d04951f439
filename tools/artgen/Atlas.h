#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Image.h"

namespace artgen {

/// 9-slice border in pixels, in the order the sidecar writes it.
struct Border {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

struct SpriteDef {
    std::string name;
    Image image;
    Border border;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
};

/// A packed atlas: the sheet and its sidecar text
/// {"sprites":[{"name","rect":[x,y,w,h],"pivot":[px,py],"border":[l,b,r,t]}]}, rect from the top-left.
struct PackedAtlas {
    Image sheet;
    std::string json;
};

/// Packs sprites into one sheet along a skyline, tallest first, each sprite's edge pixels repeated into
/// a padding ring so filtering never bleeds a neighbour in. Order of Add() is kept in the sidecar.
class AtlasBuilder {
public:
    void Add(SpriteDef sprite);
    /// Throws std::runtime_error on a repeated sprite name or when nothing fits in 4096 pixels.
    PackedAtlas Pack(int padding = 2) const;

private:
    std::vector<SpriteDef> m_Sprites;
};

}  // namespace artgen
