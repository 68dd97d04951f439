/*
 * Creates and removes the objects behind effect views. The header's Load passes a type's name to
 * Instantiate, which turns it into the template path, then looks for the component on the new root
 * and calls Discard when it is missing. A null root ends that load early.
 */
#include "client/rewards/Effect.h"

#include "client/core/Format.h"
#include "client/core/GameConsts.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tindra {

void Effect::Destroy() {
    engine::Destroy(&Owner());
}

engine::GameObject* Effect::Instantiate(std::string_view typeName, engine::Handle<engine::GameObject> parent,
                                        float x, float y) {
    std::string path = Format::Composite(GameConsts::EFFECT_KEY_FORMAT, typeName);
    // Look the template up first, so a missing one creates nothing at all.
    if (engine::Resources::LoadTemplate(path) == nullptr) return nullptr;
    engine::GameObject* root = engine::Resources::Instantiate(path, parent).Get();
    if (root == nullptr) return nullptr;
    root->Transform().SetLocalRotationZ(0);
    engine::GameObject* holder = root->Parent();
    // The parent's local space is not screen space, so the point is converted first; when the
    // conversion yields nothing, the effect keeps the position it was created with.
    if (holder != nullptr) {
        auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*holder, {x, y});
        if (local) engine::RectTransformUtility::SetLocalPosition(*root, *local);
    } else {
        engine::RectTransformUtility::SetLocalPosition(*root, {x, y});
    }
    return root;
}

void Effect::Discard(engine::GameObject& root, std::string_view typeName) {
    engine::Debug::LogError("Effect '" + Format::Composite(GameConsts::EFFECT_KEY_FORMAT, typeName) +
                            "' has no " + std::string(typeName) + " component");
    engine::Destroy(&root);
}

}  // namespace tindra
