/*
 * Keeps one identifier in step across a main store and an optional protected copy. Get reads both,
 * settles on one id, generating it if neither has one, and then writes it wherever it was missing
 * or different.
 */
#include "engine/platform/DeviceId.h"

#include <array>
#include <cstdint>
#include <random>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ProtectedStore.h"

namespace engine {

std::string DeviceId::Get(KeyValueStore& store, ProtectedStore* copy) {
    std::string id = store.GetString(kStoreKey);
    // No protected store and no entry in it both become an empty string, so the checks below treat
    // them alike.
    const std::string copied = copy ? copy->Get(kStoreKey).value_or("") : "";
    if (id.empty() && !copied.empty()) {
        id = copied;
        Debug::LogWarning("device id restored from the protected store into " + store.Path().string());
        store.SetString(kStoreKey, id);
    }
    const bool made = id.empty();
    if (made) {
        id = Generate();
        // A first run has no id either; only damage means an existing account was cut off.
        if (store.WasDamaged() || (copy && copy->WasDamaged()))
            Debug::LogError(
                "device id lost with the damaged stores; a new one is made, so the next login "
                "starts a new guest account");
        store.SetString(kStoreKey, id);
    }
    // Also true for a new id or a missing copy; when both already match, nothing is written.
    if (copy && copied != id) {
        if (!copied.empty())
            Debug::LogWarning("device id copies differ; the protected copy is replaced");
        else if (!made && copy->WasDamaged())
            Debug::LogWarning("device id restored into the protected store");
        copy->Set(kStoreKey, id);
    }
    return id;
}

std::string DeviceId::Generate() {
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = source();
        // Lowest byte first: 0x11223344 is stored as 44 33 22 11.
        for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    // Keeps the low four bits: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give groups of 8, 4, 4, 4 and 12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace engine
