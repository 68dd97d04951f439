#pragma once

#include <cstdint>

namespace engine {

/// The untyped identity behind a Handle: a slot of the object table and the generation that slot had
/// when the object took it. Trivially copyable; the default value never resolves.
struct HandleId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    /// True while the object that took this identity exists.
    bool IsAlive() const;
    constexpr bool operator==(const HandleId&) const = default;
};

}  // namespace engine
