/*
 * Forwards each call to the catalogue that is current at that moment, and turns a missing
 * catalogue into an empty handle, an empty list or false.
 */
#include "client/ui/AssetLoader.h"

namespace tindra {

engine::Task<engine::Handle<engine::GameObject>> AssetLoader::InstantiateAsync(
    std::string key, engine::Handle<engine::GameObject> parent) {
    auto* addressables = engine::Addressables::Current();
    if (!addressables) co_return engine::Handle<engine::GameObject>{};
    // The key is a by-value parameter, so it lives in the coroutine frame and can be moved on
    // without touching the caller's string.
    co_return co_await addressables->InstantiateAsync(std::move(key), parent);
}

bool AssetLoader::ReleaseInstance(engine::Handle<engine::GameObject> instance) {
    auto* addressables = engine::Addressables::Current();
    return addressables && addressables->ReleaseInstance(instance);
}

engine::Task<std::vector<engine::ResourceLocation>> AssetLoader::LoadResourceLocationsAsync(
    std::string label) {
    auto* addressables = engine::Addressables::Current();
    if (!addressables) co_return std::vector<engine::ResourceLocation>{};
    co_return co_await addressables->LoadResourceLocationsAsync(std::move(label));
}

}  // namespace tindra
