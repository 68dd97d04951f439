#pragma once

#include <string>
#include <string_view>

namespace engine {

class KeyValueStore;

/// A stable identifier for this installation: generated once, kept in a key/value store.
class DeviceId {
public:
    /// Key of the entry holding the id.
    static constexpr std::string_view kStoreKey = "engine.deviceId";

    /// The id kept in `store`, generating and storing one first if there is none. Returns the same text
    /// on every later call and run. Whoever clears that store (DeleteAll) also gives the device a new
    /// id, so keep it in a store that "delete all data" does not clear if the id must outlive that.
    static std::string Get(KeyValueStore& store);

    /// A fresh random id: 128 random bits as lower-case UUID text (version 4 layout).
    static std::string Generate();
};

}  // namespace engine
