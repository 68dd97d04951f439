/*
 * Passes the registry to the task views; the TaskItem type is registered separately from the
 * UITask page.
 */
#include "client/core/startup/RegisterTaskViews.h"

#include "client/tasks/TaskItem.h"
#include "client/tasks/UITask.h"
#include "client/tasks/UITaskFinishPopup.h"

namespace tindra {

void RegisterTaskViews(engine::ComponentRegistry& registry) {
    TaskItem::Register(registry);
    UITask::Register(registry);
    UITaskFinishPopup::Register(registry);
}

}  // namespace tindra
