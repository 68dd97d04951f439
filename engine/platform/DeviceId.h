#pragma once

#include <string>
#include <string_view>

namespace engine {

class KeyValueStore;
class ProtectedStore;

/// A stable identifier for this installation: generated once, kept in a key/value store and a copy in
/// the protected store, so that one damaged file does not change it (the id is the guest login).
class DeviceId {
public:
    /// Key of the entry holding the id.
    static constexpr std::string_view kStoreKey = "engine.deviceId";

    /// The id kept in `store`, generating and storing one first if there is none. Returns the same text
    /// on every later call and run. Whoever clears that store (DeleteAll) also gives the device a new
    /// id, so keep it in a store that "delete all data" does not clear if the id must outlive that.
    ///
    /// With a `copy`, the id lives in both stores: whichever still holds it is used and the other is
    /// repaired; if they differ, `store` wins. Only when neither holds it is a new id made, and that is
    /// an error when either store was found damaged, since the old id and its account are lost.
    static std::string Get(KeyValueStore& store, ProtectedStore* copy = nullptr);

    /// A fresh random id: 128 random bits as lower-case UUID text (version 4 layout).
    static std::string Generate();
};

}  // namespace engine
