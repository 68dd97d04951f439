#pragma once

#include "engine/Forward.h"

namespace tindra {

/// The progress the task screens draw, and how they draw it.
struct TaskProgress {
    /// count / goal clamped to 0..1; a goal of 0 or less counts as reached (1), never a division by it.
    static float Of(int count, int goal);
    /// Moves `bar` left of `startX` by (1 - progress) of its width; its mask shows the rest as filled.
    static void MoveBar(engine::GameObject* bar, float startX, float progress);
};

}  // namespace tindra
