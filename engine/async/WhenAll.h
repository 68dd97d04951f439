#pragma once

#include <tuple>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/detail/Join.h"

namespace engine {

/// Runs the tasks concurrently and completes when all have ended, with their results in order. When any
/// failed, it still waits for all, then rethrows the first failure in time.
template <typename T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> WhenAll(std::vector<Task<T>> tasks) {
    detail::JoinState join;
    join.needed = tasks.size();
    std::vector<detail::Fork<T>> forks;
    forks.reserve(tasks.size());
    for (auto& task : tasks) forks.push_back(detail::MakeFork(std::move(task)));
    co_await detail::AwaitJoin(join, [&] {
        for (std::size_t i = 0; i < forks.size(); ++i) forks[i].Start(join, i);
    });
    if (join.firstError) std::rethrow_exception(join.firstError);
    if constexpr (!std::is_void_v<T>) {
        std::vector<T> results;
        results.reserve(forks.size());
        for (auto& fork : forks) results.push_back(fork.TakeValue());
        co_return results;
    }
}

/// Variadic form: the results as a tuple, with std::monostate standing for a void task.
template <typename... Ts>
Task<std::tuple<detail::JoinValue<Ts>...>> WhenAll(Task<Ts>... tasks) {
    detail::JoinState join;
    join.needed = sizeof...(Ts);
    std::tuple<detail::Fork<Ts>...> forks{detail::MakeFork(std::move(tasks))...};
    co_await detail::AwaitJoin(join, [&] {
        std::size_t index = 0;
        std::apply([&](auto&... fork) { (fork.Start(join, index++), ...); }, forks);
    });
    if (join.firstError) std::rethrow_exception(join.firstError);
    co_return std::apply(
        [](auto&... fork) { return std::tuple<detail::JoinValue<Ts>...>{fork.TakeValue()...}; }, forks);
}

}  // namespace engine
