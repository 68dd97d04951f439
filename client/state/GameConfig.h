#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "client/state/ConfigBase.h"
#include "engine/async/Task.h"

namespace tindra {

/// Registry of the configuration records shipped as assets labelled "Config": one instance per concrete
/// type, looked up by type. A config asset is a JSON object whose "configType" names the record
/// ("ScratcherConfig", "TaskBaseConfig", "TaskSpinConfig"); its other keys are the record's fields.
/// Main thread only. Entries live for the process; a later preload replaces them.
class GameConfig {
public:
    /// Loads every "Config" asset in catalogue order: a fresh copy each, Init on it, registered under its
    /// type (a later asset of a type replaces the earlier). Throws std::runtime_error("LoadConfig Error")
    /// when the label has no assets; an asset that fails to load, names an unknown record or fails Init
    /// throws too and stops the preload there (assets before it stay registered).
    static engine::Task<void> PreloadConfigsAsync();

    /// The registered T; null before the preload or when none of type T was loaded. The instance is shared
    /// and writable (the scratch state stores the server's values in ScratcherConfig).
    template <typename T>
    static std::shared_ptr<T> GetConfig() {
        auto found = Configs().find(std::type_index(typeid(T)));
        if (found == Configs().end()) return nullptr;
        return std::dynamic_pointer_cast<T>(found->second);
    }

private:
    static std::unordered_map<std::type_index, std::shared_ptr<ConfigBase>>& Configs();
};

}  // namespace tindra
