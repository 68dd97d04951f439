#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/scene/HandleId.h"
#include "engine/scene/detail/SlotTable.h"

namespace engine {

class GameObject;
class Component;

namespace detail {
HandleId IdOf(const GameObject& object);
HandleId IdOf(const Component& component);
/// Throws ObjectGoneException (an OperationCanceledException) naming the type whose object is gone.
[[noreturn]] void ThrowGone(const std::type_info& type);
}  // namespace detail

/// A weak reference to a GameObject or to a Component of type T: a trivially copyable {slot,
/// generation}. Get() returns the object, or null once it is destroyed — also after its slot was reused
/// by another object. A component handle goes null when the component or its object is destroyed.
/// Keep handles, never raw pointers, across frames and co_await. Main thread only.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) {  // NOLINT: implicit, a handle is the safe form of the pointer
        if (object != nullptr) m_Id = detail::IdOf(*object);
    }
    Handle(T& object) : m_Id(detail::IdOf(object)) {}  // NOLINT: implicit, as above
    /// A handle to a derived component converts to a handle to its base.
    template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Handle(Handle<U> other)
        : m_Id(other.Id()) {}

    /// The object, or null once it is gone. Valid only until the caller next yields or returns.
    T* Get() const {
        void* object = detail::ResolveSlot(m_Id);
        if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) {
            return static_cast<T*>(object);
        } else {
            static_assert(std::is_base_of_v<Component, T>,
                          "Handle<T> needs a GameObject or a Component type");
            // Components take their slot as Component*, so the cast back adjusts for any other base.
            return static_cast<T*>(static_cast<Component*>(object));
        }
    }
    /// The object; once it is gone, throws ObjectGoneException (an OperationCanceledException) naming T.
    /// The way an awaited flow re-resolves what it needs after a co_await: a vanished owner ends the flow
    /// as a cancellation, never as a failure.
    T& Require() const {
        if (T* object = Get()) return *object;
        detail::ThrowGone(typeid(T));
    }
    bool IsAlive() const { return detail::ResolveSlot(m_Id) != nullptr; }
    HandleId Id() const { return m_Id; }

    bool operator==(const Handle&) const = default;

private:
    HandleId m_Id;
};

}  // namespace engine
