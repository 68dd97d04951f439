#include "engine/platform/DeviceId.h"

#include <array>
#include <cstdint>
#include <random>

#include "engine/storage/KeyValueStore.h"

namespace engine {

std::string DeviceId::Get(KeyValueStore& store) {
    std::string id = store.GetString(kStoreKey);
    if (!id.empty()) return id;
    id = Generate();
    store.SetString(kStoreKey, id);
    return id;
}

std::string DeviceId::Generate() {
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = source();
        for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace engine
