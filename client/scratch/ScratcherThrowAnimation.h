#pragma once

#include "engine/Forward.h"
#include "engine/tween/Sequence.h"

namespace tindra {

/// The clip "ScratcherMaskThrowAnimation": the object flies up and to the side, turning, and fades out
/// (through its CanvasGroup, if it has one). Bound to the object; await the sequence for its end.
engine::Sequence PlayThrowAnimation(engine::GameObject& target);

inline constexpr double kThrowAnimationSeconds = 0.45;

}  // namespace tindra
