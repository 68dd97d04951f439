/*
 * Passes the registry to the scratch card's parts, from mask and input to result, and to the views
 * around them. UITutorialGold has no header of its own name but is registered beside
 * UITutorialScratch. Controllers are components too, so each needs its own line.
 */
#include "client/core/startup/RegisterScratchViews.h"

#include "client/scratch/ScratcherInputController.h"
#include "client/scratch/ScratcherItem.h"
#include "client/scratch/ScratcherMask.h"
#include "client/scratch/ScratcherMaskController.h"
#include "client/scratch/ScratcherRV.h"
#include "client/scratch/ScratcherResultController.h"
#include "client/scratch/UIScratcher.h"
#include "client/scratch/UITutorialScratch.h"

namespace tindra {

void RegisterScratchViews(engine::ComponentRegistry& registry) {
    ScratcherMask::Register(registry);
    ScratcherInputController::Register(registry);
    ScratcherItem::Register(registry);
    ScratcherMaskController::Register(registry);
    ScratcherResultController::Register(registry);
    ScratcherRV::Register(registry);
    UIScratcher::Register(registry);
    UITutorialScratch::Register(registry);
    UITutorialGold::Register(registry);
}

}  // namespace tindra
