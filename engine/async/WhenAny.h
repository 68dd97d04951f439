#pragma once

#include <vector>

#include "engine/async/Task.h"
#include "engine/async/detail/Join.h"

namespace engine {

/// The winner of a WhenAny: which task ended first, and its result.
template <typename T>
struct WhenAnyResult {
    std::size_t index;
    T value;
};

/// Completes as soon as the first task ends. If that task failed, its exception is rethrown; a failure of
/// any other task does not matter. Tasks not yet finished are cancelled — their frames destroyed, never
/// resumed — and tasks after a synchronous winner are not started at all.
template <typename T>
Task<std::conditional_t<std::is_void_v<T>, std::size_t, WhenAnyResult<T>>> WhenAny(
    std::vector<Task<T>> tasks) {
    ENGINE_ASSERT(!tasks.empty(), "WhenAny needs at least one task");
    detail::JoinState join;
    join.needed = 1;
    std::vector<detail::Fork<T>> forks;
    forks.reserve(tasks.size());
    for (auto& task : tasks) forks.push_back(detail::MakeFork(std::move(task)));
    co_await detail::AwaitJoin(join, [&] {
        for (std::size_t i = 0; i < forks.size() && !join.fired; ++i) forks[i].Start(join, i);
    });
    auto winner = join.firstIndex;
    if (forks[winner].Failed()) forks[winner].Rethrow();
    if constexpr (std::is_void_v<T>) {
        co_return winner;
    } else {
        co_return WhenAnyResult<T>{winner, forks[winner].TakeValue()};
    }
}

/// Variadic form for tasks of any result types: the index of the first task to end (results dropped).
template <typename... Ts>
Task<std::size_t> WhenAny(Task<Ts>... tasks) {
    static_assert(sizeof...(Ts) > 0, "WhenAny needs at least one task");
    detail::JoinState join;
    join.needed = 1;
    std::tuple<detail::Fork<Ts>...> forks{detail::MakeFork(std::move(tasks))...};
    co_await detail::AwaitJoin(join, [&] {
        std::size_t index = 0;
        std::apply(
            [&](auto&... fork) {
                (
                    [&] {
                        if (!join.fired) fork.Start(join, index);
                        ++index;
                    }(),
                    ...);
            },
            forks);
    });
    auto winner = join.firstIndex;
    std::size_t index = 0;
    std::apply(
        [&](auto&... fork) {
            (
                [&] {
                    if (index++ == winner && fork.Failed()) fork.Rethrow();
                }(),
                ...);
        },
        forks);
    co_return winner;
}

}  // namespace engine
