#include "client/core/startup/RegisterScratchViews.h"

#include "client/scratch/ScratcherInputController.h"
#include "client/scratch/ScratcherMask.h"

namespace tindra {

void RegisterScratchViews(engine::ComponentRegistry& registry) {
    ScratcherMask::Register(registry);
    ScratcherInputController::Register(registry);
}

}  // namespace tindra
