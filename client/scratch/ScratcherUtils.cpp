/*
 * Builds the catalogue keys of card pictures, loads symbols and backgrounds by them, and widens
 * the choice of backgrounds as downloads arrive. The draw and the preload share remoteCount:
 * PreloadAllBGAsync raises it after each successful load, and NextBackgroundNumber adds it to
 * inPackageCount for its upper limit. A background that has not been fetched yet is therefore not
 * drawn.
 */
#include "client/scratch/ScratcherUtils.h"

#include <exception>
#include <random>
#include <string>

#include "client/scratch/ScratcherConsts.h"
#include "client/ui/AssetLoader.h"
#include "client/ui/UIManager.h"
#include "engine/async/Cancellation.h"
#include "engine/async/TaskScope.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace tindra {

namespace {

constexpr const char* kRemoteBackgroundLabel = "ScratchRemoteBG";

// Replaces the first occurrence of the slot only; a format without the slot comes back unchanged.
std::string Filled(std::string format, const std::string& slot, const std::string& value) {
    std::size_t at = format.find(slot);
    if (at != std::string::npos) format.replace(at, slot.size(), value);
    return format;
}

}  // namespace

std::string ScratcherConsts::BackgroundKey(int number) {
    return Filled(BG_KEY_FORMAT, "{0}", std::to_string(number));
}

std::string ScratcherConsts::IconKey(const std::string& theme, int index, bool gray) {
    std::string key = Filled(ICON_KEY_FORMAT, "{0}", theme);
    key = Filled(key, "{1}", std::to_string(index));
    // The coloured picture fills the last slot with nothing, so the two keys differ only by
    // "_gray".
    return Filled(key, "{2}", gray ? "_gray" : "");
}

int ScratcherUtils::NextBackgroundNumber() {
    static std::mt19937 generator{std::random_device{}()};
    // With 10 shipped and 3 downloaded backgrounds the draw covers 1 to 13.
    int last = inPackageCount + remoteCount;
    if (last < 1) return 1;
    return std::uniform_int_distribution<int>(1, last)(generator);
}

engine::Task<std::shared_ptr<const engine::Sprite>> ScratcherUtils::GetIconSprite(std::string theme,
                                                                                  int index, bool gray) {
    co_return co_await AssetLoader::LoadAssetAsync<engine::Sprite>(
        ScratcherConsts::IconKey(theme, index, gray));
}

engine::Task<std::shared_ptr<const engine::Texture>> ScratcherUtils::GetNextScratcherBG() {
    co_return co_await AssetLoader::LoadAssetAsync<engine::Texture>(
        ScratcherConsts::BackgroundKey(NextBackgroundNumber()));
}

void ScratcherUtils::PreloadAllBG() {
    // The UI manager's scope lives as long as the game scene, unlike the loading page that calls this.
    if (UIManager* manager = UIManager::Instance()) engine::Spawn(manager->Scope(), PreloadAllBGAsync());
}

engine::Task<void> ScratcherUtils::PreloadAllBGAsync() {
    if (m_Preloading) co_return;
    // Set before the first co_await, so a second call made while this one is suspended returns at
    // once. It stays set after a failure or an empty list too.
    m_Preloading = true;
    try {
        auto locations =
            co_await AssetLoader::LoadResourceLocationsAsync(std::string(kRemoteBackgroundLabel));
        if (locations.empty()) co_return;
        // Each background is listed as a texture and as a sprite.
        const int total = static_cast<int>(locations.size()) / 2;
        // Eight locations make a total of 4, and with remoteCount at 0 the loop asks for
        // backgrounds 11 to 14.
        for (int i = remoteCount + 1; i <= total; ++i) {
            auto texture = co_await AssetLoader::LoadAssetAsync<engine::Texture>(
                ScratcherConsts::BackgroundKey(i + inPackageCount));
            // The drawn range has no gaps, so a background after a missing one could not be
            // counted.
            if (!texture) break;
            AssetLoader::Release(texture);  // the download stays in the cache
            ++remoteCount;
        }
        engine::Debug::Log("ScratcherUtils: " + std::to_string(remoteCount) + " of " + std::to_string(total) +
                           " downloadable card backgrounds ready");
    } catch (const engine::OperationCanceledException&) {
        // Cancellation goes on to the awaiting scope and is not logged as a failed download.
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogError(
            std::string("AssetBundleManager DownloadAllRemoteScratcherBgs LoadResourceLocationsAsync:") +
            error.what());
    }
}

void ScratcherUtils::ResetPreloadForTests() {
    m_Preloading = false;
    remoteCount = 0;
}

}  // namespace tindra
