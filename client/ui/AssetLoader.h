#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ResourceLocation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// Static, awaitable facade over the addressable catalogue (engine::Addressables::Current()). Failures are
/// empty results — null, an empty list — never exceptions; with no catalogue alive every load is empty.
/// Main thread only; any number of loads may run at once. The catalogue must outlive the tasks started here.
class AssetLoader {
public:
    /// One asset by key (Texture, Sprite, nlohmann::ordered_json, std::string, ViewTemplate); null when it
    /// cannot be loaded. Takes one reference: give it back with Release.
    template <typename T>
    static engine::Task<std::shared_ptr<const T>> LoadAssetAsync(std::string key) {
        auto* addressables = engine::Addressables::Current();
        if (!addressables) co_return nullptr;
        co_return co_await addressables->LoadAssetAsync<T>(std::move(key));
    }

    /// Every asset of a key or label, in catalogue order; `callback` runs for each as it loads. Those that
    /// fail are left out. Each asset takes one reference.
    template <typename T>
    static engine::Task<std::vector<std::shared_ptr<const T>>> LoadAssetsAsync(
        std::string key, std::function<void(const std::shared_ptr<const T>&)> callback = {}) {
        auto* addressables = engine::Addressables::Current();
        if (!addressables) co_return std::vector<std::shared_ptr<const T>>{};
        co_return co_await addressables->LoadAssetsAsync<T>(std::move(key), std::move(callback));
    }

    /// The assets at `locations` (by their primary keys), in that order; as the key form otherwise.
    template <typename T>
    static engine::Task<std::vector<std::shared_ptr<const T>>> LoadAssetsAsync(
        std::vector<engine::ResourceLocation> locations,
        std::function<void(const std::shared_ptr<const T>&)> callback = {}) {
        std::vector<std::shared_ptr<const T>> assets;
        for (const auto& location : locations) {
            auto asset = co_await LoadAssetAsync<T>(location.primaryKey);
            if (!asset) continue;
            if (callback) callback(asset);
            assets.push_back(std::move(asset));
        }
        co_return assets;
    }

    /// Loads the template of `key` and instantiates it under `parent`; null when that fails. Free the
    /// instance with ReleaseInstance.
    static engine::Task<engine::Handle<engine::GameObject>> InstantiateAsync(
        std::string key, engine::Handle<engine::GameObject> parent = {});

    /// Destroys an instance made by InstantiateAsync and releases its template; false for anything else.
    static bool ReleaseInstance(engine::Handle<engine::GameObject> instance);

    /// Gives back one reference of an asset from LoadAssetAsync or LoadAssetsAsync.
    template <typename T>
    static bool Release(const std::shared_ptr<const T>& asset) {
        auto* addressables = engine::Addressables::Current();
        return addressables && addressables->Release(asset);
    }

    /// The locations of every asset carrying `label`, in catalogue order (one per listed type). Empty when
    /// the label is unknown or there is no catalogue: that is the lookup's failure.
    static engine::Task<std::vector<engine::ResourceLocation>> LoadResourceLocationsAsync(std::string label);
};

}  // namespace tindra
