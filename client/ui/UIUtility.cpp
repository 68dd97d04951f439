/*
 * Turns view types into the names and paths the UI uses, searches object trees by name and builds
 * root canvases. A view's name comes from the component registry or, failing that, from its C++
 * type name, and that same short name completes the resource path. The functions keep no state of
 * their own.
 */
#include "client/ui/UIUtility.h"

#include "client/core/CommonDefine.h"
#include "client/core/Format.h"
#include "client/ui/UIConsts.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

namespace tindra {

// Each child is tested before its own subtree, and that subtree before the next sibling. If root
// holds A and then X, and A also holds an X, the one under A is returned. The root itself is never
// tested.
engine::GameObject* UIUtility::FindDescendant(const engine::GameObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.Child(i);
        if (child.Name() == name) return &child;
        if (engine::GameObject* deeper = FindDescendant(child, name)) return deeper;
    }
    return nullptr;
}

std::string UIUtility::StripNamespace(std::string_view name) {
    // Cuts after the last "::": in "tindra::UITipsPopup" it is found at 6, so the name starts at
    // 8. A name without one is returned whole.
    auto colon = name.rfind("::");
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
}

std::string UIUtility::TypeNameOf(const engine::Component& view) {
    // typeid on a reference gives the object's dynamic type, so a view passed as its base class
    // still yields its own name.
    std::string_view registered = engine::ComponentRegistry::Global().NameOf(typeid(view));
    if (!registered.empty()) return std::string(registered);
    return StripNamespace(detail::DemangledName(typeid(view)));
}

std::string UIUtility::GetCanvasName(E_UIType type) {
    return Format::Composite(UIConsts::UI_CANVAS_NAME_FORMAT, std::string(ToString(type)));
}

std::string UIUtility::GetResourcePath(std::string_view typeName) {
    return Format::Composite(UIConsts::RESOURCE_UI_PATH_FORMAT, std::string(typeName));
}

engine::Canvas& UIUtility::CreateCanvas(const std::string& name) {
    // Does not look for an existing canvas of that name; each call makes another object. The
    // returned reference belongs to that object and lasts only as long as it does.
    engine::GameObject& object = engine::GameObject::Create(name);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(
        {static_cast<float>(CommonDefine::TARGET_WIDTH), static_cast<float>(CommonDefine::TARGET_HEIGHT)});
    scaler.SetMatchMode(engine::ScreenMatchMode::Expand);
    object.AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

}  // namespace tindra
