/*
 * Decides whether a UI object can take a pointer action now, and words the reason when it cannot.
 * Check returns the first blocker it meets, together with the presence or onTop text that Describe
 * later turns into a sentence. The probe carries the target, its corners and a still count from
 * one call to the next, so an object becomes ready only through repeated checks.
 */
#include "engine/automation/Actionability.h"

#include <cmath>

#include "engine/automation/UiDriver.h"
#include "engine/render/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

namespace engine::automation {
namespace {

// Below a hundredth of a pixel a rectangle counts as still: layout arithmetic may jitter that much.
constexpr float kStillTolerance = 0.01f;

bool SameCorners(const std::array<Vector2, 4>& a, const std::array<Vector2, 4>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::fabs(a[i].x - b[i].x) > kStillTolerance || std::fabs(a[i].y - b[i].y) > kStillTolerance)
            return false;
    }
    return true;
}

// Climbs from the hit object, so a label inside a button counts as the button. A null hit skips
// the loop and gives false, which Check reports as Covered with an empty onTop.
bool IsSelfOrBelow(const GameObject* hit, const GameObject& object) {
    for (const GameObject* up = hit; up != nullptr; up = up->Parent()) {
        if (up == &object) return true;
    }
    return false;
}

// The object's own control wins over one below it. With no control at all the answer is true, so a
// plain image can still be a target.
bool Interactable(const GameObject& object) {
    const auto* control = object.GetComponent<Selectable>();
    if (control == nullptr) control = object.GetComponentInChildren<Selectable>();
    return control == nullptr || control->IsInteractable();
}

}  // namespace

std::string DescribePresence(const GameObject* object) {
    if (object == nullptr) return "no object matches the path";
    if (object->IsMarkedForDestroy()) return "the object is being destroyed";
    if (!object->ActiveSelf()) return "the object exists but is inactive";
    // Walks upwards, so with several inactive ancestors the nearest one is named.
    for (const GameObject* up = object->Parent(); up != nullptr; up = up->Parent()) {
        if (!up->ActiveSelf()) return "the object exists but its ancestor \"" + up->Name() + "\" is inactive";
    }
    return "the object is active";
}

std::string Describe(const Actionability& result) {
    switch (result.blocker) {
        case ActionBlocker::None:
            return {};
        case ActionBlocker::Missing:
        case ActionBlocker::Inactive:
            return result.presence;
        case ActionBlocker::NoArea:
            return "it has no area on screen";
        case ActionBlocker::Moving:
            return "it is still moving or scaling";
        case ActionBlocker::NotInteractable:
            return "it is not interactable";
        case ActionBlocker::Covered:
            if (result.onTop.empty()) return "a pointer at its centre reaches nothing";
            return "another object is on top at its centre: \"" + result.onTop + "\"";
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return {};
}

std::string FullName(const GameObject& object) {
    std::string name = object.Name();
    for (const GameObject* up = object.Parent(); up != nullptr; up = up->Parent())
        name = up->Name() + "/" + name;
    return name;
}

Actionability ActionabilityProbe::Check(GameObject* object) {
    if (object == nullptr) return {ActionBlocker::Missing, DescribePresence(object), {}};
    if (!IsActive(object)) return {ActionBlocker::Inactive, DescribePresence(object), {}};

    const auto corners = RectTransformUtility::GetWorldCorners(*object);
    const bool sameTarget = m_Target == Handle<GameObject>(object);
    // Corners are compared with the previous check, not the first. For a still object the first
    // check gives 0, the second 1 and the third 2, which meets kStillFrames; a move or a new
    // target goes back to 0.
    m_StillFrames =
        sameTarget && m_StillFrames >= 0 && SameCorners(corners, m_Corners) ? m_StillFrames + 1 : 0;
    m_Target = Handle<GameObject>(object);
    m_Corners = corners;

    const Rect rect = RectTransformUtility::ScreenRect(*object);
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Rect visible = Rect::Intersect(rect, screen);
    // This test follows the count update, so stillness is tracked even while the object is off
    // screen.
    if (visible.width <= 0.0f || visible.height <= 0.0f) return {ActionBlocker::NoArea, {}, {}};
    if (m_StillFrames < kStillFrames) return {ActionBlocker::Moving, {}, {}};
    if (!Interactable(*object)) return {ActionBlocker::NotInteractable, {}, {}};

    // The ray goes through the centre of the whole rectangle, not of its visible part.
    const auto hit = UiRaycaster::Raycast(rect.Center());
    const GameObject* top = hit ? hit->object.Get() : nullptr;
    if (!IsSelfOrBelow(top, *object))
        return {ActionBlocker::Covered, {}, top != nullptr ? FullName(*top) : ""};
    return {ActionBlocker::None, {}, {}};
}

}  // namespace engine::automation
