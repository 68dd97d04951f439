#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/DamageRegion.h"
#include "engine/render/DrawList.h"

namespace engine {

/// The version of each command's texture (0 for untextured ones), as drawn: a texture rewritten in
/// place keeps its pointer, so only its version tells the next frame that its pixels changed.
std::vector<std::uint64_t> TextureVersions(const DrawList& list);

/// Adds the bounds of every command whose texture moved past the version it was drawn at.
void AddTextureDamage(const DrawList& list, std::span<const std::uint64_t> drawnVersions,
                      DamageRegion& damage);

/// The pixels a command can touch: its vertices' bounds within its clip, grown by a pixel for the
/// renderer's rounding. Empty when it draws nothing.
PixelRect CommandBounds(const DrawCommand& command);

/// Adds to `damage` every place where drawing `next` may give other pixels than drawing `previous`
/// (drawn with textures at `previousVersions`) did. Commands are compared by position in the lists,
/// triangles by position in their command, so a change costs the bounds of what changed before and
/// after it; everything else composites the same, so the pixels outside the damage stay as they are.
void AddDamage(const DrawList& previous, std::span<const std::uint64_t> previousVersions,
               const DrawList& next, DamageRegion& damage);

}  // namespace engine
