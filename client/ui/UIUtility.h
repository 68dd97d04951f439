#pragma once

#include <string>
#include <string_view>

#include "client/core/detail/TypeName.h"
#include "client/ui/E_UIType.h"
#include "engine/Forward.h"

namespace tindra {

/// Helpers the UI framework shares: view type names, resource paths and the game's root canvases.
/// Main thread only.
class UIUtility {
public:
    /// The name of a view type without its namespace ("UITipsPopup" for tindra::UITipsPopup): the name it
    /// registers under and the last part of its template path.
    template <typename T>
    static const std::string& TypeName() {
        static const std::string name = StripNamespace(detail::FullTypeName<T>());
        return name;
    }
    /// The registered type name of a view instance (its class name without namespace when unregistered).
    static std::string TypeNameOf(const engine::Component& view);
    /// "Canvas_{layer}".
    static std::string GetCanvasName(E_UIType type);
    /// "Prefabs/UI/{typeName}".
    static std::string GetResourcePath(std::string_view typeName);
    /// A new root object `name` holding a camera-space canvas (pixel-perfect off), a canvas scaler on the
    /// 720 × 1280 reference with Expand, and a graphic raycaster. The canvas lives in the active scene.
    static engine::Canvas& CreateCanvas(const std::string& name);
    /// The first descendant of `root` called `name`, depth first (inactive ones included), or null.
    static engine::GameObject* FindDescendant(const engine::GameObject& root, std::string_view name);

private:
    static std::string StripNamespace(std::string_view name);
};

}  // namespace tindra
