/*
 * Closing destroys the object directly, without going through the UI manager.
 */
#include "client/ui/UIBaseComponent.h"

#include "engine/scene/Destroy.h"

namespace tindra {

void UIBaseComponent::Close() {
    engine::Destroy(&Owner());
}

}  // namespace tindra
