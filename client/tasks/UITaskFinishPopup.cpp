/*
 * Shows the notice for a finished task level, choosing its text once as it wakes and closing on
 * the receive button. TaskController::RewardFlow waits for that close before it goes on to the
 * wheel.
 */
#include "client/tasks/UITaskFinishPopup.h"

#include "client/tasks/TaskController.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tindra {

void UITaskFinishPopup::Register(engine::ComponentRegistry& registry) {
    RegisterView<UITaskFinishPopup>(registry)
        .Field("levelDescription", &UITaskFinishPopup::levelDescription)
        .Field("finishDescription", &UITaskFinishPopup::finishDescription)
        .Field("textDescription", &UITaskFinishPopup::textDescription)
        .Field("receiveButton", &UITaskFinishPopup::receiveButton);
}

void UITaskFinishPopup::Awake() {
    UIBasePopup::Awake();
    AwakeAnimation();
    bool jackpotOpen = false;
    if (TaskController* controller = TaskController::Instance(); controller && controller->Status()) {
        const TaskTotolInfo& total = controller->Status()->total_info;
        // Holding 60 of 60 points selects finishDescription, 59 levelDescription. Without a
        // controller or status the flag stays false, so the level text is shown.
        jackpotOpen = total.current_level >= total.max_level;
    }
    if (engine::Text* text = textDescription.Get())
        text->SetText(jackpotOpen ? finishDescription : levelDescription);
    if (engine::Button* button = receiveButton.Get())
        UIExtension::AddButtonClickListenner(
            *button, [this] { Close(); }, *this);
}

}  // namespace tindra
