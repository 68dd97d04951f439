#pragma once

namespace engine {

/// Something with an opacity that fade tweens can drive (an image's colour alpha, a canvas group).
/// Implemented by components, so a fade is bound to the component's handle.
class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    /// Opacity, 0 (transparent) to 1 (opaque).
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
