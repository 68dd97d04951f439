/*
 * Converts between Unix timestamps and tick-based date-times, turns bytes into Base64 and back,
 * formats balances and supplies the installation's device id. The conversions keep no state, while
 * the device id is read through a key-value store on first use and then served from a cached
 * string under a mutex. A reset callback empties that cache, so the next request reads the store
 * again.
 */
#include "client/core/Utility.h"

#include <array>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "client/core/Format.h"
#include "client/core/GameConsts.h"
#include "client/core/ResetForTests.h"
#include "client/state/LocalStorage.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceId.h"
#include "engine/storage/KeyValueStore.h"

namespace tindra {

namespace {

// A character's position is its 6-bit value, so encoding and decoding share this one table. '=' is
// absent, which makes DecodeChar reject it wherever it isn't accepted as padding.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Kept apart from the game's store so deleting the player's data keeps the device's identity.
constexpr std::string_view kDeviceStoreName = "device.db";

// Read once per process: the id never changes while the game runs.
std::mutex s_DeviceIdMutex;
// Empty means not read yet. Guarded by s_DeviceIdMutex.
std::string s_DeviceId;

// Takes the mutex itself, so it must not run on a thread already inside GetDeviceId: std::mutex is
// not recursive.
void ForgetDeviceId() {
    std::lock_guard lock(s_DeviceIdMutex);
    s_DeviceId.clear();
}

int DecodeChar(char c) {
    auto position = kAlphabet.find(c);
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

[[noreturn]] void BadBase64(std::string_view why) {
    throw std::invalid_argument("not Base64: " + std::string(why));
}

}  // namespace

Utility::DateTime Utility::UnixTimeStampToDateTime(std::int32_t seconds) {
    return Epoch + std::chrono::seconds(seconds);
}

// The argument's type picks the unit: 1000 as a 32-bit value is 1000 seconds, as a 64-bit value
// one second. Widening a variable at a call site therefore changes the result.
Utility::DateTime Utility::UnixTimeStampToDateTime(std::int64_t milliseconds) {
    return Epoch + std::chrono::milliseconds(milliseconds);
}

std::int32_t Utility::DateTimeToUnixTimeStamp(DateTime time) {
    return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(time - Epoch).count());
}

std::string Utility::Base64Encode(std::string_view text) {
    std::string encoded;
    encoded.reserve((text.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < text.size(); i += 3) {
        std::size_t count = std::min<std::size_t>(3, text.size() - i);
        std::uint32_t block = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Without the unsigned cast, a byte from 0x80 up could sign-extend and overwrite the
            // bytes already shifted into the block.
            block = (block << 8) | (k < count ? static_cast<unsigned char>(text[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // `count` bytes fill count + 1 characters and the rest is padding: "M" (0x4D) gives
            // the values 19 and 16, so "TQ==".
            encoded += k <= count ? kAlphabet[(block >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return encoded;
}

std::string Utility::Base64Dncode(std::string_view text) {
    if (text.size() % 4 != 0) BadBase64("length is not a multiple of 4");
    std::string decoded;
    decoded.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        std::size_t padding = 0;
        // Padding is recognised in the last group alone; in "AB=C" the final character isn't '=',
        // so the '=' before it fails as an unexpected character.
        if (last) padding = text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0;
        std::uint32_t block = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            int value = k < 4 - padding ? DecodeChar(text[i + k]) : 0;
            if (value < 0) BadBase64("unexpected character");
            block = (block << 6) | static_cast<std::uint32_t>(value);
        }
        // Non-canonical padding bits would make two texts decode alike.
        if ((padding == 1 && (block & 0xFF)) || (padding == 2 && (block & 0xFFFF))) BadBase64("stray bits");
        for (std::size_t k = 0; k < 3 - padding; ++k)
            decoded += static_cast<char>((block >> (16 - 8 * k)) & 0xFF);
    }
    return decoded;
}

std::string Utility::GetDeviceId() {
    // Held through the file access too, so threads racing on the first call wait and get the same
    // id.
    std::lock_guard lock(s_DeviceIdMutex);
    std::string& id = s_DeviceId;
    if (id.empty()) {
        auto folder = GameConsts::CurrentSettings().dataDir;
        if (folder.empty()) folder = engine::DataFolder::Resolve("tindra");
        engine::DataFolder::Ensure(folder);
        engine::KeyValueStore store(folder / kDeviceStoreName);
        // The protected copy keeps the guest account reachable when device.db is damaged.
        id = engine::DeviceId::Get(store, LocalStorage::IsOpen() ? &LocalStorage::SecretStore() : nullptr);
        detail::RegisterResetForTests(&ForgetDeviceId);
    }
    return id;
}

std::string Utility::GetNumberWithDot(float number, bool showFloatValue) {
    // The floor comparison also works below zero: -2.5 > -3, so it counts as having a fraction.
    if (number > std::floor(number)) return Format::Composite("{0:N}", number);
    if (showFloatValue) return Format::Composite("{0:N2}", number);
    return Format::Composite("{0:N0}", std::floor(number));
}

}  // namespace tindra
