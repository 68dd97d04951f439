#pragma once

#include <cstddef>
#include <type_traits>

// The number of members of an aggregate, found at compile time: the most initialisers a brace list of
// T takes. A stand-in converts to any member type, so a nested record, list or optional member takes one
// initialiser of its own and never opens a brace of its own. Base classes and C arrays would count
// differently; wire records have neither.

namespace protocol::detail {

/// Converts to whatever member it initialises. Declared only: it is used in unevaluated checks.
struct AnyMember {
    template <class T>
    operator T() const;  // NOLINT: implicit, the whole point
};

template <class T, class... Initialisers>
consteval std::size_t CountBraceInitialisers() {
    if constexpr (requires { T{Initialisers{}..., AnyMember{}}; }) {
        return CountBraceInitialisers<T, Initialisers..., AnyMember>();
    } else {
        return sizeof...(Initialisers);
    }
}

/// How many members the aggregate T has.
template <class T>
requires std::is_aggregate_v<T>
inline constexpr std::size_t MemberCount = CountBraceInitialisers<T>();

}  // namespace protocol::detail
