/*
 * Loads the configuration assets and turns their JSON into typed records held in one map keyed by
 * concrete type. PreloadConfigsAsync drives the work: for each location it loads the JSON, copies
 * it, lets ReadConfig pick a reader by "configType", runs Init and stores the record. GetConfig
 * finds a record only after this has stored it.
 */
#include "client/state/GameConfig.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "client/core/ResetForTests.h"
#include "client/state/ScratcherConfig.h"
#include "client/state/TaskBaseConfig.h"
#include "client/state/TaskSpinConfig.h"
#include "client/ui/AssetLoader.h"
#include "engine/core/Log.h"
#include "protocol/JsonRecord.h"

namespace tindra {
namespace {

using Json = nlohmann::ordered_json;
using Reader = std::shared_ptr<ConfigBase> (*)(const Json& json, protocol::JsonProblems& problems);

// One instance of this function per record type gives the table below a common function pointer
// signature. Field problems are collected for the caller to log, not thrown.
template <typename T>
std::shared_ptr<ConfigBase> Read(const Json& json, protocol::JsonProblems& problems) {
    auto config = std::make_shared<T>();
    protocol::FromJson(json, *config, &problems);
    return config;
}

// Every record a config asset may name.
const std::map<std::string, Reader, std::less<>>& Readers() {
    // A new record type needs an entry here, or its asset is rejected as unknown and the preload
    // stops.
    static const std::map<std::string, Reader, std::less<>> readers = {
        {"ScratcherConfig", &Read<ScratcherConfig>},
        {"TaskBaseConfig", &Read<TaskBaseConfig>},
        {"TaskSpinConfig", &Read<TaskSpinConfig>},
    };
    return readers;
}

// A fresh copy of the record in `json`; the loader's cached asset is never written.
std::shared_ptr<ConfigBase> ReadConfig(const std::string& key, const Json& json) {
    // A JSON value that is not an object takes the end iterator, so it fails with the same error
    // as a missing "configType".
    auto type = json.is_object() ? json.find("configType") : json.end();
    if (type == json.end() || !type->is_string()) {
        throw std::runtime_error("Config asset '" + key + "' has no \"configType\"");
    }
    auto reader = Readers().find(type->get<std::string>());
    if (reader == Readers().end()) {
        throw std::runtime_error("Config asset '" + key + "' names the unknown record '" +
                                 type->get<std::string>() + "'");
    }
    protocol::JsonProblems problems;
    auto config = reader->second(json, problems);
    for (const auto& problem : problems) engine::Debug::LogWarning("Config asset '" + key + "': " + problem);
    return config;
}

}  // namespace

std::unordered_map<std::type_index, std::shared_ptr<ConfigBase>>& GameConfig::Configs() {
    static std::unordered_map<std::type_index, std::shared_ptr<ConfigBase>> configs;
    // A static initialiser runs once, so the reset hook is registered on the first access and not
    // again.
    static const bool registered = [] {
        detail::RegisterResetForTests([] { Configs().clear(); });
        return true;
    }();
    (void)registered;
    return configs;
}

engine::Task<void> GameConfig::PreloadConfigsAsync() {
    auto locations = co_await AssetLoader::LoadResourceLocationsAsync("Config");
    if (locations.empty()) throw std::runtime_error("LoadConfig Error");
    for (const auto& location : locations) {
        auto json = co_await AssetLoader::LoadAssetAsync<Json>(location.primaryKey);
        if (!json) throw std::runtime_error("Config asset '" + location.primaryKey + "' did not load");
        Json copy = *json;
        // The asset goes back to the loader before parsing, so an exception from ReadConfig or
        // Init cannot leave it unreleased.
        AssetLoader::Release(json);
        auto config = ReadConfig(location.primaryKey, copy);
        // Init runs before the record is stored; if it throws, an earlier record of the same type
        // stays in place.
        config->Init();
        // typeid on a reference to a polymorphic base yields the concrete type, the same key
        // GetConfig builds from T.
        const ConfigBase& concrete = *config;
        Configs()[std::type_index(typeid(concrete))] = std::move(config);
    }
}

}  // namespace tindra
