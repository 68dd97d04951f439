#pragma once

#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "engine/async/TaskScope.h"
#include "engine/core/FrameLoop.h"

namespace engine::testing {

/// A frame loop on a manual clock: tests step frames and time explicitly, never sleep.
struct HeadlessLoop {
    static constexpr double kFrame = 1.0 / 60.0;

    ManualClock clock;
    FrameLoop loop{clock};

    /// Advances the clock by `seconds` and runs one frame, `frames` times.
    void Step(int frames = 1, double seconds = kFrame) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(seconds);
            loop.RunFrame();
        }
    }

    /// Steps frames until the predicate holds; false if it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000, double seconds = kFrame) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step(1, seconds);
        }
        return done();
    }
};

namespace detail {
template <typename T>
Task<void> Capture(Task<T> task, std::optional<T>* result, std::exception_ptr* error) {
    try {
        result->emplace(co_await std::move(task));
    } catch (...) {
        *error = std::current_exception();
    }
}
inline Task<void> CaptureVoid(Task<void> task, bool* done, std::exception_ptr* error) {
    try {
        co_await std::move(task);
        *done = true;
    } catch (...) {
        *error = std::current_exception();
    }
}
}  // namespace detail

/// Runs a task on the loop until it ends and returns its result (rethrowing its exception). Fails the
/// test when the task does not end within `maxFrames`.
template <typename T>
T RunToCompletion(HeadlessLoop& host, Task<T> task, int maxFrames = 100000) {
    TaskScope scope;
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        bool done = false;
        Spawn(scope, detail::CaptureVoid(std::move(task), &done, &error));
        bool ended = host.RunUntil([&] { return done || error; }, maxFrames);
        if (!ended) ADD_FAILURE() << "task did not complete within " << maxFrames << " frames";
        if (error) std::rethrow_exception(error);
    } else {
        std::optional<T> result;
        Spawn(scope, detail::Capture(std::move(task), &result, &error));
        bool ended = host.RunUntil([&] { return result.has_value() || error; }, maxFrames);
        if (!ended) ADD_FAILURE() << "task did not complete within " << maxFrames << " frames";
        if (error) std::rethrow_exception(error);
        if (!result) throw std::runtime_error("task did not complete");
        return std::move(*result);
    }
}

}  // namespace engine::testing
