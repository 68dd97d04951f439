/*
 * Turns an avatar text into a sprite, either from the built-in atlas or by download. A text that
 * reads as a 32-bit integer goes to the atlas; other text is decoded to a URL, fetched through the
 * shared client, checked for its image format and made into a sprite. The failure paths of the
 * download end in the default avatar. The client and its limits are process-wide state that
 * UseHttpClient replaces together, and they are read when a download starts.
 */
#include "client/core/GameUtility.h"

#include <charconv>
#include <cstddef>
#include <exception>
#include <optional>
#include <span>

#include "client/core/Format.h"
#include "client/core/GameConsts.h"
#include "client/core/Utility.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ImageFile.h"

namespace tindra {

namespace {

engine::HttpClient* s_Client = nullptr;
engine::DownloadLimits s_Limits = GameUtility::kAvatarLimits;

// The fallback client is a local static, so it is built only if a download starts while no client
// is set, and it then lives until the process ends.
engine::HttpClient& Http() {
    if (s_Client != nullptr) return *s_Client;
    static engine::HttpClient own;
    return own;
}

// As int.TryParse: surrounding blanks and one sign allowed, nothing else.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
    // An empty or all-blank text has no first character to find and is not a number; returning
    // here also keeps front() below off an empty string.
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // std::from_chars accepts a leading minus but no plus, so the plus is dropped by hand.
    if (text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text: "12ab" stops early and 2147483648 is out of range, so
    // both count as not a number.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::shared_ptr<const engine::Sprite> DefaultAvatar() {
    return GameUtility::GetInnerAvatar(GameConsts::DEFAULT_AVATAR);
}

}  // namespace

std::string GameUtility::GetFBAvatarUrl(std::string_view fbId) {
    return GameConsts::FB_GRAPH_HOST() + "/" + std::string(fbId) + "/picture?type=large";
}

std::shared_ptr<const engine::Sprite> GameUtility::GetInnerAvatar(std::string_view spriteName) {
    auto atlas = engine::Resources::LoadAtlas(GameConsts::AVATAR_ATLAS_PATH_FORMAT);
    return atlas ? atlas->Find(spriteName) : nullptr;
}

void GameUtility::UseHttpClient(engine::HttpClient* client, engine::DownloadLimits limits) {
    s_Client = client;
    s_Limits = limits;
}

engine::Task<std::shared_ptr<const engine::Sprite>> GameUtility::GetPlayerAvatarSprite(
    std::string url, engine::CancellationToken cancel) {
    // Going through the integer normalizes the name: " +007 " becomes 7 and looks up sprite "7".
    if (auto number = ParseInt32(url)) {
        // An unknown number still gets a picture rather than none.
        auto sprite = GetInnerAvatar(std::to_string(*number));
        co_return sprite ? sprite : DefaultAvatar();
    }
    std::string decoded;
    try {
        decoded = Utility::Base64Dncode(url);
        auto result = co_await Http().Download(decoded, s_Limits, cancel);
        // Tested before the general failure check, so that a refused download is logged as a
        // warning and not as an error.
        if (result.error == engine::HttpErrorKind::Refused) {
            engine::Debug::LogWarning(
                Format::Composite("Avatar not fetched: {0} url = {1}", result.errorText, decoded));
            co_return DefaultAvatar();
        }
        if (!result.Succeeded()) {
            engine::Debug::LogError(
                Format::Composite("Get HttpError {0} url = {1}", result.errorText, decoded));
            co_return DefaultAvatar();
        }
        // Only a view into result.body, so result must outlive the decoding below.
        auto bytes = std::as_bytes(std::span(result.body.data(), result.body.size()));
        if (engine::DetectImageFormat(bytes) == engine::ImageFormat::Unknown) {
            engine::Debug::LogWarning(
                Format::Composite("Avatar is not a PNG or JPEG picture: url = {0}", decoded));
            co_return DefaultAvatar();
        }
        auto texture = engine::DecodeImage(bytes);
        if (!texture) {
            engine::Debug::LogError(Format::Composite("None Texture On url = {0}", decoded));
            co_return DefaultAvatar();
        }
        auto sprite = engine::Sprite::FromTexture(texture, decoded);
        // The rect covers the whole picture: a 200 by 100 texture gives {0, 0, 200, 100}.
        sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->Width()),
                        static_cast<float>(texture->Height())};
        sprite->pivot = {0.0f, 0.0f};
        co_return sprite;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(Format::Composite("Get avatar failed: {0}", error.what()));
    }
    co_return DefaultAvatar();
}

}  // namespace tindra
