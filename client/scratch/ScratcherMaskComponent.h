#pragma once

#include <memory>

#include "engine/render/BrushMaterial.h"
#include "engine/render/Texture.h"

namespace tindra {

/// The painting state one cover holds.
struct ScratcherMaskComponent {
    /// At least one stroke was made on this cover.
    bool isStarted = false;
    /// The texture the strokes paint in place, or none before the cover has a picture.
    std::shared_ptr<engine::Texture> drawingTex;
    /// The cover's own brush.
    engine::BrushMaterial drawingMat;
    /// The card's plain background, shown again when the cover is discarded.
    std::shared_ptr<engine::Texture> firstTexture;
    /// The picture's size in pixels: the unit of stroke coordinates.
    int textHeight = 0;
    int texWidth = 0;
    /// The cover accepts strokes.
    bool isScratch = false;
};

}  // namespace tindra
