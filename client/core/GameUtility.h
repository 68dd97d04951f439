#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Forward.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Sprite.h"

namespace tindra {

/// Avatar helpers. Main thread only.
class GameUtility {
public:
    /// The Graph API address of the user's profile picture: the Graph host from the settings, then
    /// "/<fbId>/picture?type=large".
    static std::string GetFBAvatarUrl(std::string_view fbId);

    /// The sprite `spriteName` of the built-in avatar atlas; null when the atlas or the sprite is missing.
    static std::shared_ptr<const engine::Sprite> GetInnerAvatar(std::string_view spriteName);

    /// What one avatar download may take: the URL comes from server data, so a slow or huge answer must
    /// not hold up or exhaust the game.
    static constexpr engine::DownloadLimits kAvatarLimits{std::chrono::seconds(10), 2 * 1024 * 1024};

    /// The picture for an avatar text: a decimal number names a built-in avatar ("007" → "7"); any other
    /// text is a Base64-encoded picture URL, downloaded within kAvatarLimits (http and https only) and
    /// decoded if it is a PNG or JPEG. Never fails: any error (network, HTTP, refused URL or size, not a
    /// picture, bad text, cancellation) is logged and gives built-in avatar "0" (null only if that one is
    /// missing too). Resumes on the main thread.
    static engine::Task<std::shared_ptr<const engine::Sprite>> GetPlayerAvatarSprite(
        std::string url, engine::CancellationToken cancel = {});

    /// The client downloads go through; a lazily created one of its own until set. Set it (or null, to go
    /// back) before any download; the caller keeps it alive while downloads run. Tests may pass shorter
    /// limits.
    static void UseHttpClient(engine::HttpClient* client, engine::DownloadLimits limits = kAvatarLimits);
};

}  // namespace tindra
