#pragma once

#include <array>
#include <string>

#include "engine/scene/Handle.h"
#include "engine/scene/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::automation {

/// Why an object cannot take a pointer action yet, checked in this order.
enum class ActionBlocker {
    None,             // ready: every condition holds
    Missing,          // nothing matches
    Inactive,         // inactive in the hierarchy or being destroyed
    NoArea,           // its rectangle has no area on screen (a popup at scale 0, off-screen)
    Moving,           // its rectangle moved or scaled within the last two frames
    NotInteractable,  // its control is disabled or a canvas group above turns interaction off
    Covered,          // a pointer at its centre reaches another object, or nothing
};

/// The result of one check.
struct Actionability {
    ActionBlocker blocker = ActionBlocker::Missing;
    std::string presence;  // Missing, Inactive: where the object stands (DescribePresence)
    std::string onTop;     // Covered: the object a pointer at the centre reaches ("Root/Child/…"), or empty

    bool Ready() const { return blocker == ActionBlocker::None; }
};

/// The object's state as a sentence ("the object exists but its ancestor "X" is inactive"), for
/// failure messages; for null, that no object matches the path.
std::string DescribePresence(const GameObject* object);
/// The failed condition as a sentence; empty when ready.
std::string Describe(const Actionability& result);
/// The chain of names from the root down to the object ("Canvas/UIBlock/bg").
std::string FullName(const GameObject& object);

/// Tells whether an object would take a player's pointer action now, the way browser automation waits
/// for actionability. Stability needs history, so Check once per frame (rectangles brought up to date
/// first) on the same target; a different target starts the count again. Main thread only.
class ActionabilityProbe {
public:
    /// Frames the rectangle must keep still before the object counts as stable.
    static constexpr int kStillFrames = 2;

    Actionability Check(GameObject* object);

private:
    Handle<GameObject> m_Target;
    std::array<Vector2, 4> m_Corners{};
    int m_StillFrames = -1;  // -1: no corners seen yet
};

}  // namespace engine::automation
