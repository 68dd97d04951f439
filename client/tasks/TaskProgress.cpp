/*
 * Turns a count and its goal into a fraction, and shows that fraction by sliding a bar sideways.
 */
#include "client/tasks/TaskProgress.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace tindra {

float TaskProgress::Of(int count, int goal) {
    if (goal <= 0) return 1.0f;
    return std::clamp(static_cast<float>(count) / static_cast<float>(goal), 0.0f, 1.0f);
}

void TaskProgress::MoveBar(engine::GameObject* bar, float startX, float progress) {
    if (bar == nullptr) return;
    engine::RectTransform& rect = bar->Transform();
    const float width = rect.SizeDelta().x;
    // With width 200 and progress 0.25 the bar sits 150 left of startX.
    rect.SetAnchoredPosition({startX - (1.0f - progress) * width, rect.AnchoredPosition().y});
}

}  // namespace tindra
