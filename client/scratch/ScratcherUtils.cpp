#include "client/scratch/ScratcherUtils.h"

#include <random>
#include <string>

#include "client/scratch/ScratcherConsts.h"
#include "client/ui/AssetLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace tindra {

namespace {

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
    return Filled(key, "{2}", gray ? "_gray" : "");
}

int ScratcherUtils::NextBackgroundNumber() {
    static std::mt19937 generator{std::random_device{}()};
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

}  // namespace tindra
