#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AddressableCatalog.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/ResourceLocation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace engine {

class GameObject;
class HttpClient;

/// Where the catalogue is and how its remote group is reached.
struct AddressablesOptions {
    /// Default: Addressables/catalog.json of AssetsFolder::Current().
    std::filesystem::path catalogPath;
    /// Downloads are kept here as <cacheFolder>/<group>/<file>; needed for remote groups.
    std::filesystem::path cacheFolder;
    /// Replaces every remote group's baseUrl when not empty.
    std::string remoteBaseUrl;
    /// Fetches remote files; needed for remote groups. Must outlive the Addressables.
    HttpClient* http = nullptr;
    /// A download that takes longer gives up (and the load comes back empty).
    std::chrono::milliseconds downloadTimeout{60'000};
};

/// The addressable asset catalogue: assets by key or label, loaded asynchronously, reference counted.
/// Local files are read beside the catalogue; remote ones are fetched once over HTTP, checked against the
/// catalogue's size and hash, cached on disk, and served from the cache after that (a cached file that no
/// longer matches is fetched again). A missing key, an unusable file or a failed download gives an empty
/// result and a log entry, never an exception. Main thread only; tasks resume from the frame loop.
/// Lifetime: every task started here uses this object, so it must outlive them (own it with the scope that
/// runs them, or destroy it after their scope is cancelled).
class Addressables {
public:
    /// Reads the catalogue (a missing or bad one is logged and leaves the catalogue empty).
    explicit Addressables(AddressablesOptions options = {});
    ~Addressables();
    Addressables(const Addressables&) = delete;
    Addressables& operator=(const Addressables&) = delete;

    /// The most recently created instance still alive, for static facades; null when there is none.
    static Addressables* Current();

    /// The catalogue as read at construction.
    const AddressableCatalog& Catalog() const { return m_Catalog; }

    /// One asset by key as T (Texture, Sprite, nlohmann::ordered_json, std::string or ViewTemplate); null
    /// when the key is missing, not loadable as T, or the file is unusable. Takes one reference (Release).
    template <typename T>
    Task<std::shared_ptr<const T>> LoadAssetAsync(std::string key) {
        auto asset = co_await LoadAny(std::move(key), AssetTypeOf<T>::value);
        co_return std::static_pointer_cast<const T>(asset);
    }

    /// Every asset of a key or a label (a key wins over a label of the same text) loadable as T, in
    /// catalogue order, each key once; `onEach` runs for each as it loads. Those that fail are left out.
    template <typename T>
    Task<std::vector<std::shared_ptr<const T>>> LoadAssetsAsync(
        std::string keyOrLabel, std::function<void(const std::shared_ptr<const T>&)> onEach = {}) {
        std::vector<std::shared_ptr<const T>> assets;
        for (const std::string& key : KeysOf(keyOrLabel, AssetTypeOf<T>::value)) {
            auto asset = co_await LoadAssetAsync<T>(key);
            if (!asset) continue;
            if (onEach) onEach(asset);
            assets.push_back(std::move(asset));
        }
        co_return assets;
    }

    /// The locations of every asset carrying `label` (one per listed type); empty when there are none.
    Task<std::vector<ResourceLocation>> LoadResourceLocationsAsync(std::string label);

    /// Loads the template of `key` and instantiates it under `parent` (see ViewTemplate::Instantiate); the
    /// instance is tracked for ReleaseInstance. Null when the key is missing or the parent is gone.
    Task<Handle<GameObject>> InstantiateAsync(std::string key, Handle<GameObject> parent = {});
    /// Destroys an instance made by InstantiateAsync and releases its template. False for anything else. An
    /// instance destroyed another way keeps its template referenced until this is called with its handle.
    bool ReleaseInstance(Handle<GameObject> instance);

    /// Drops one reference taken by a load; at none the catalogue forgets the asset (holders keep theirs).
    /// False (with a warning) for an asset that did not come from here or was released as often as loaded.
    template <typename T>
    bool Release(const std::shared_ptr<const T>& asset) {
        return ReleaseAny(asset.get());
    }

private:
    struct Loaded {
        std::shared_ptr<const void> asset;
        int references = 0;
    };

    Task<std::shared_ptr<const void>> LoadAny(std::string key, AssetType type);
    std::vector<std::string> KeysOf(const std::string& keyOrLabel, AssetType type) const;
    bool ReleaseAny(const void* asset);

    AddressablesOptions m_Options;
    std::filesystem::path m_CatalogFolder;
    AddressableCatalog m_Catalog;
    std::unordered_map<std::string, Loaded> m_Loaded;          // by key and type
    std::unordered_map<const void*, std::string> m_LoadedKey;  // asset → its m_Loaded key
    std::unordered_map<std::uint64_t, std::shared_ptr<const ViewTemplate>> m_Instances;
};

}  // namespace engine
