/*
 * Maps each pressed pointer position into Target's local space and raises it together with the
 * point before, which links the points into a stroke until release resets them.
 */
#include "client/scratch/ScratcherInputController.h"

#include "client/scratch/ScratcherEventSystems.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace tindra {

void ScratcherInputController::Touch(const engine::PointerEventData& eventData) {
    if (!eventData.pressed) return;
    engine::GameObject* target = Target.Get();
    if (target == nullptr) return;
    auto local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*target, eventData.position);
    // An unmappable point is dropped and m_LastPosition kept, so the next step joins on from the
    // last good point.
    if (!local) return;
    playerClickPosition = *local;
    ScratcherEventSystems::OnPlayerTouchScratcher.Raise(playerClickPosition, m_LastPosition);
    isPainting = true;
    m_LastPosition = playerClickPosition;
}

void ScratcherInputController::OnPointerUp(engine::PointerEventData&) {
    // A press that never produced a point raises no stop event.
    if (!isPainting) return;
    isPainting = false;
    m_LastPosition = {};
    ScratcherEventSystems::OnPlayerStopPainting.Raise();
}

void ScratcherInputController::Register(engine::ComponentRegistry& registry) {
    registry.Register<ScratcherInputController>("ScratcherInputController")
        .Field("Target", &ScratcherInputController::Target);
}

}  // namespace tindra
