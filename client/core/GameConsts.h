#pragma once

#include <string>
#include <string_view>

#include "client/core/Settings.h"

namespace tindra {

/// The game's constants. The server addresses, the digest salt and the Graph host come from the settings
/// given to Use(); everything else is fixed. Main thread: call Use() once at start-up before any reader.
class GameConsts {
public:
    /// Takes the settings the accessors below read from (a copy).
    static void Use(Settings settings);
    /// The settings in use; defaults until Use() was called.
    static const Settings& CurrentSettings();

    /// Game server base URL, ending in the stage segment "/v"; request paths are appended to it.
    static const std::string& SERVER_URL();
    /// Full time service URL, path "/v1/now".
    static const std::string& SERVER_TIME_URL();
    /// Request digest salt, shared with the server. Never log it.
    static const std::string& SERVER_SECRET();
    /// Host of the Facebook Graph API, as scheme and authority ("https://graph.example.com").
    static const std::string& FB_GRAPH_HOST();

    static constexpr std::string_view EFFECT_KEY_FORMAT = "Prefabs/Effects/{0}";
    static constexpr std::string_view DEFAULT_AVATAR = "0";
    static constexpr std::string_view AVATAR_ATLAS_PATH_FORMAT = "Textures/_Atlas/Avatars";
    /// Seconds to wait for the remote configuration.
    static constexpr int REMOTE_TIME_OUT = 10;
};

}  // namespace tindra
