#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetType.h"
#include "engine/assets/ResourceLocation.h"

namespace engine {

/// A group of the catalogue: local files beside the catalogue, or remote files under a base URL.
struct CatalogGroup {
    std::string name;     // a plain folder name: downloads are cached under it
    bool remote = false;  // fetched over HTTP instead of read beside the catalogue
    std::string baseUrl;  // remote files are at baseUrl + "/" + file (the app may replace it)
};

/// One asset of the catalogue (format in assets/README.md).
struct CatalogEntry {
    std::string key;
    std::string file;
    std::vector<AssetType> types;
    std::size_t group = 0;
    std::vector<std::string> labels;
    std::optional<std::uint64_t> size;  // bytes; required for remote entries
    std::string sha256;                 // lower-case hex, or empty when not given

    /// Whether `label` is among the entry's labels.
    bool HasLabel(std::string_view label) const;
};

/// The parsed catalogue: keys, labels and groups. Immutable once parsed; any thread.
class AddressableCatalog {
public:
    /// Parses `json`; a bad group or entry is logged (naming `name` and the key) and left out.
    static AddressableCatalog Parse(const nlohmann::ordered_json& json, std::string_view name);
    /// Reads and parses the file; nothing (with an error log) when it is missing or not JSON.
    static std::optional<AddressableCatalog> Load(const std::filesystem::path& file);

    /// The entry of `key`, or null.
    const CatalogEntry* Find(std::string_view key) const;
    /// The group an entry of this catalogue belongs to.
    const CatalogGroup& GroupOf(const CatalogEntry& entry) const { return m_Groups[entry.group]; }
    /// Every location of the entries carrying `label`, in catalogue order, one per listed type.
    std::vector<ResourceLocation> LocationsOfLabel(std::string_view label) const;
    /// The locations of one entry (empty when there is no such key).
    std::vector<ResourceLocation> LocationsOfKey(std::string_view key) const;

    /// The groups and entries that parsed, in file order.
    const std::vector<CatalogGroup>& Groups() const { return m_Groups; }
    const std::vector<CatalogEntry>& Entries() const { return m_Entries; }

private:
    void AppendLocations(const CatalogEntry& entry, std::vector<ResourceLocation>& out) const;

    std::vector<CatalogGroup> m_Groups;
    std::vector<CatalogEntry> m_Entries;
    std::unordered_map<std::string, std::size_t> m_ByKey;
};

}  // namespace engine
