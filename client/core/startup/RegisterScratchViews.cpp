#include "client/core/startup/RegisterScratchViews.h"

#include "client/scratch/ScratcherInputController.h"
#include "client/scratch/ScratcherItem.h"
#include "client/scratch/ScratcherMask.h"
#include "client/scratch/UIScratcher.h"

namespace tindra {

void RegisterScratchViews(engine::ComponentRegistry& registry) {
    ScratcherMask::Register(registry);
    ScratcherInputController::Register(registry);
    ScratcherItem::Register(registry);
    UIScratcher::Register(registry);
}

}  // namespace tindra
