#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Starts the browser for a URL that OpenUrl accepted; false when it could not be started.
using UrlLauncher = std::function<bool(const std::string& url)>;

/// Opens an http or https URL in the user's browser. By default runs `xdg-open <url>` through
/// posix_spawnp with an argument vector (no shell sees the URL) and does not wait for it. Any other
/// scheme, a missing host, or whitespace or control characters in the URL are refused with an error
/// log. Returns whether the launch was started. Main thread.
bool OpenUrl(std::string_view url);

/// Replaces how accepted URLs are launched (tests record them instead); an empty launcher restores
/// xdg-open. Main thread.
void SetUrlLauncher(UrlLauncher launcher);

}  // namespace engine
