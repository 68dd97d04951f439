#pragma once

#include <string>

#include "engine/assets/AssetType.h"

namespace engine {

/// Where one asset of the catalogue lives: its key, the type it is listed as, its file and group. An entry
/// listed with several types has one location per type.
struct ResourceLocation {
    std::string primaryKey;
    AssetType type = AssetType::Texture;
    std::string file;
    std::string group;
    bool remote = false;

    bool operator==(const ResourceLocation&) const = default;
};

}  // namespace engine
