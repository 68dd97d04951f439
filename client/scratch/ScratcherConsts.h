#pragma once

#include <string>

namespace tindra {

/// The catalogue keys of the card pictures.
struct ScratcherConsts {
    /// {0}: the background's number (1…10 shipped, 11 upwards downloadable).
    static constexpr const char* BG_KEY_FORMAT =
        "Assets/AddressableResources/Textures/ScratherTextures/BG/{0}.jpg";
    /// {0}: the theme, {1}: the icon's number, {2}: "_gray" for the grey version, else empty.
    static constexpr const char* ICON_KEY_FORMAT =
        "Assets/AddressableResources/Textures/ScratherTextures/Icons/{0}/{1}{2}.png";

    static std::string BackgroundKey(int number);
    static std::string IconKey(const std::string& theme, int index, bool gray);
};

}  // namespace tindra
