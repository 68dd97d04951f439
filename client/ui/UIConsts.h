#pragma once

namespace tindra {

/// Names and paths the UI framework builds from a layer or a view's type name.
struct UIConsts {
    /// A layer's canvas object name; {0} is the layer's name ("Canvas_Popup").
    static constexpr const char* UI_CANVAS_NAME_FORMAT = "Canvas_{0}";
    /// A view template's resource path; {0} is the view's type name ("Prefabs/UI/UITipsPopup").
    static constexpr const char* RESOURCE_UI_PATH_FORMAT = "Prefabs/UI/{0}";
};

}  // namespace tindra
