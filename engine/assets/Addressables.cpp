/*
 * Loads catalogue assets and counts the references to them. LoadAny finds the entry, checks the
 * type, and either shares a loaded asset or fetches and decodes the file. Two maps must stay in
 * step: m_Loaded holds the asset and its count under type and key, and m_LoadedKey leads from the
 * asset's address back to that record, so ReleaseAny needs only the pointer. InstantiateAsync
 * builds on this by holding one template reference per instance until ReleaseInstance gives it
 * back.
 */
#include "engine/assets/Addressables.h"

#include <algorithm>

#include "engine/assets/AssetsFolder.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/assets/detail/AssetSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

Addressables* g_Current = nullptr;

// The type is part of the key, so one asset loaded as two types has two records, each with its own
// count.
std::string LoadedKey(const std::string& key, AssetType type) {
    return std::string(AssetTypeName(type)) + ":" + key;
}

// Packs the slot into the upper 32 bits and the generation into the lower ones: slot 2, generation
// 5 gives 2 * 2^32 + 5 = 8589934597. A reused slot with a new generation therefore gets a
// different key.
std::uint64_t InstanceKey(HandleId id) {
    return static_cast<std::uint64_t>(id.slot) << 32 | id.generation;
}

}  // namespace

// A path given in the options wins over the default. If no catalogue can be read, m_Catalog stays
// empty and lookups find nothing.
Addressables::Addressables(AddressablesOptions options) : m_Options(std::move(options)) {
    if (m_Options.catalogPath.empty()) {
        const std::filesystem::path& assets = AssetsFolder::Current();
        if (!assets.empty()) m_Options.catalogPath = assets / "Addressables" / "catalog.json";
    }
    m_CatalogFolder = m_Options.catalogPath.parent_path();
    if (m_Options.catalogPath.empty()) {
        Debug::LogError("Addressables: no catalogue (no assets folder)");
    } else if (auto catalog = AddressableCatalog::Load(m_Options.catalogPath)) {
        m_Catalog = std::move(*catalog);
    }
    g_Current = this;
}

Addressables::~Addressables() {
    // An older instance that is destroyed must not clear the entry of a newer one.
    if (g_Current == this) g_Current = nullptr;
}

Addressables* Addressables::Current() {
    return g_Current;
}

// Each successful call adds one reference, whether the asset was loaded already or not, and needs
// one release. A failed call adds none.
Task<std::shared_ptr<const void>> Addressables::LoadAny(std::string key, AssetType type) {
    const CatalogEntry* found = m_Catalog.Find(key);
    if (found == nullptr) {
        Debug::LogWarning("Addressables: no asset with key '" + key + "'");
        co_return nullptr;
    }
    auto stored = std::find_if(found->types.begin(), found->types.end(),
                               [&](AssetType t) { return CanLoadAs(t, type); });
    if (stored == found->types.end()) {
        Debug::LogWarning("Addressables: '" + key + "' cannot be loaded as " +
                          std::string(AssetTypeName(type)));
        co_return nullptr;
    }
    std::string loadedKey = LoadedKey(key, type);
    if (auto loaded = m_Loaded.find(loadedKey); loaded != m_Loaded.end()) {
        ++loaded->second.references;
        co_return loaded->second.asset;
    }
    CatalogEntry entry = *found;  // the catalogue never changes, but the copy keeps the task self-contained
    auto bytes =
        co_await detail::FetchAssetBytes(entry, m_Catalog.GroupOf(entry), m_CatalogFolder, &m_Options);
    // Nothing has been recorded yet, so a failed fetch or decode leaves no trace and the next call
    // tries again.
    if (!bytes) co_return nullptr;
    std::shared_ptr<const void> asset = detail::DecodeAsset(type, *bytes, entry);
    if (!asset) co_return nullptr;
    // Another load of the same asset may have finished while this one waited: share its copy.
    Loaded& loaded = m_Loaded[loadedKey];
    // If loads A and B overlap and A finishes first, A stores its asset with a count of 1. B then
    // finds it, drops its own decoded copy and raises the count to 2.
    if (!loaded.asset) {
        loaded.asset = std::move(asset);
        m_LoadedKey[loaded.asset.get()] = loadedKey;
    }
    ++loaded.references;
    co_return loaded.asset;
}

std::vector<std::string> Addressables::KeysOf(const std::string& keyOrLabel, AssetType type) const {
    // The label is tried only when no entry has this key. A key whose types do not fit gives an
    // empty list, even if a label of the same text exists.
    std::vector<ResourceLocation> locations = m_Catalog.LocationsOfKey(keyOrLabel);
    if (locations.empty()) locations = m_Catalog.LocationsOfLabel(keyOrLabel);
    std::vector<std::string> keys;
    for (const auto& location : locations) {
        if (!CanLoadAs(location.type, type)) continue;
        if (std::find(keys.begin(), keys.end(), location.primaryKey) == keys.end())
            keys.push_back(location.primaryKey);
    }
    return keys;
}

Task<std::vector<ResourceLocation>> Addressables::LoadResourceLocationsAsync(std::string label) {
    co_return m_Catalog.LocationsOfLabel(label);
}

Task<Handle<GameObject>> Addressables::InstantiateAsync(std::string key, Handle<GameObject> parent) {
    auto source = co_await LoadAssetAsync<ViewTemplate>(key);
    if (!source) co_return Handle<GameObject>{};
    Handle<GameObject> instance = source->Instantiate(parent);
    // No instance will carry the template's reference, so it is given back here; otherwise the
    // count would never reach zero.
    if (!instance.IsAlive()) {
        Release(source);
        co_return Handle<GameObject>{};
    }
    // The reference taken by the load passes to the instance's record, and ReleaseInstance returns
    // it.
    m_Instances[InstanceKey(instance.Id())] = std::move(source);
    co_return instance;
}

// Looks the record up by the handle's id, not by the live object, so an instance that is already
// gone can still have its template released.
bool Addressables::ReleaseInstance(Handle<GameObject> instance) {
    auto found = m_Instances.find(InstanceKey(instance.Id()));
    if (instance.Id() == HandleId{} || found == m_Instances.end()) {
        Debug::LogWarning("Addressables: ReleaseInstance of an object that InstantiateAsync did not make");
        return false;
    }
    Destroy(instance.Get());
    // Must come before the erase, which destroys the pointer that found refers to.
    Release(found->second);
    m_Instances.erase(found);
    return true;
}

bool Addressables::ReleaseAny(const void* asset) {
    auto key = asset == nullptr ? m_LoadedKey.end() : m_LoadedKey.find(asset);
    if (key == m_LoadedKey.end()) {
        Debug::LogWarning("Addressables: Release of an asset that is not loaded here");
        return false;
    }
    // Used without a check for end, which relies on both maps being filled and erased together.
    auto loaded = m_Loaded.find(key->second);
    // After two loads the count is 2: the first release leaves 1 and the second drops both
    // records. A leftover m_LoadedKey entry would be wrong once a new asset landed at the same
    // address.
    if (--loaded->second.references <= 0) {
        m_Loaded.erase(loaded);
        m_LoadedKey.erase(key);
    }
    return true;
}

}  // namespace engine
