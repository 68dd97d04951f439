#pragma once

#include <array>
#include <string_view>

namespace tindra {

/// The layer a view is drawn on. Each layer has its own root canvas whose sorting order is the layer's
/// number, so Top covers Popup covers Window covers Default.
enum class E_UIType : int { Default = 0, Window = 1, Popup = 2, Top = 3 };

/// Every layer, in order (the order the UI manager creates their canvases in).
inline constexpr std::array<E_UIType, 4> kAllUITypes{E_UIType::Default, E_UIType::Window, E_UIType::Popup,
                                                     E_UIType::Top};

/// The layer's name as written in canvas names ("Popup").
constexpr std::string_view ToString(E_UIType type) {
    switch (type) {
        case E_UIType::Default:
            return "Default";
        case E_UIType::Window:
            return "Window";
        case E_UIType::Popup:
            return "Popup";
        case E_UIType::Top:
            return "Top";
    }
    return "Default";
}

}  // namespace tindra
