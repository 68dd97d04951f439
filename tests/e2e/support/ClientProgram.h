#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace tindra::e2e {

/// How a run of the real `tindra` program ended.
struct RunResult {
    int status = -1;     // the exit status, or -1 when it did not exit by itself
    std::string output;  // standard output and error together
};

/// Runs the real client (the TINDRA_CLIENT_EXE build) with `args` to its end (killed after `limit`), its
/// output captured in a file of `folder`.
RunResult RunClient(const engine::testing::TempFolder& folder, std::vector<std::string> args,
                    std::chrono::seconds limit = std::chrono::seconds(240));

}  // namespace tindra::e2e
