#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::detail {

/// An enum from a template value: a member name from `names` (in declaration order) or its number.
/// Anything else is logged with the component and field and gives nothing.
template <typename E, std::size_t N>
std::optional<E> ReadEnum(const nlohmann::ordered_json& json, const std::array<std::string_view, N>& names,
                          std::string_view component, std::string_view field) {
    if (json.is_number_integer()) {
        auto value = json.get<long long>();
        if (value >= 0 && value < static_cast<long long>(N)) return static_cast<E>(value);
    } else if (json.is_string()) {
        auto text = json.get<std::string>();
        for (std::size_t i = 0; i < N; ++i) {
            if (names[i] == text) return static_cast<E>(i);
        }
    }
    Debug::LogError("component '" + std::string(component) + "', field '" + std::string(field) +
                    "': not one of its values: " + json.dump());
    return std::nullopt;
}

}  // namespace engine::detail
