#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/render/Color.h"

namespace tindra {

/// Property setters that tell whether anything changed, so a widget marks itself dirty only then. Each
/// assigns and returns true only when the new value differs. Pure functions: any thread.
class SetPropertyUtilityExt {
public:
    /// Colours compare component by component.
    static bool SetColor(engine::Color& current, engine::Color value) {
        if (current.r == value.r && current.g == value.g && current.b == value.b && current.a == value.a) {
            return false;
        }
        current = value;
        return true;
    }

    /// Values compare by their equality.
    template <typename T>
    static bool SetStruct(T& current, T value) {
        if (current == value) return false;
        current = std::move(value);
        return true;
    }

    /// Shared objects compare by their equality (by identity when they have none); two empties are equal,
    /// an empty and a value are not.
    template <typename T>
    static bool SetClass(std::shared_ptr<T>& current, std::shared_ptr<T> value) {
        if (current == value) return false;
        if constexpr (std::equality_comparable<T>) {
            if (current && value && *current == *value) return false;
        }
        current = std::move(value);
        return true;
    }
};

}  // namespace tindra
