#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AddressableCatalog.h"
#include "engine/async/Task.h"

namespace engine {
struct AddressablesOptions;
}

namespace engine::detail {

/// The bytes of `entry`: read beside the catalogue for a local group; for a remote group served from the
/// cache when the cached copy matches the catalogue, else downloaded, checked and cached. Nothing (logged)
/// when the file cannot be had. Parameters are values so the task outlives its caller's state.
Task<std::optional<std::string>> FetchAssetBytes(CatalogEntry entry, CatalogGroup group,
                                                 std::filesystem::path catalogFolder,
                                                 const AddressablesOptions* options);

/// Why `bytes` are not the file the catalogue describes ("" when they are).
std::string CheckAgainstCatalogue(const std::string& bytes, const CatalogEntry& entry);

/// `bytes` decoded as `type`; null (logged, naming `key`) when they do not decode.
std::shared_ptr<const void> DecodeAsset(AssetType type, const std::string& bytes, const CatalogEntry& entry);

}  // namespace engine::detail
