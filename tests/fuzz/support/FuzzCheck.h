#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A broken property of a fuzz target: says which and aborts, so libFuzzer saves the input and the replay
// program fails.
#define FUZZ_CHECK(condition, message)                                                   \
    do {                                                                                 \
        if (!(condition)) ::tindra::fuzz::Fail(#condition, message, __FILE__, __LINE__); \
    } while (false)

namespace tindra::fuzz {

[[noreturn]] inline void Fail(const char* condition, const std::string& message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n  %s\n", file, line, condition, message.c_str());
    std::abort();
}

}  // namespace tindra::fuzz
