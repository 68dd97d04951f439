#pragma once

#include <string>

namespace engine {

/// The running application's version, set once by the app at start and read by anyone (for example
/// the request channel, which reports the version code on every request). Thread-safe.
class AppInfo {
public:
    /// Records the version; call before anything reads it. Later calls replace it.
    static void Set(int versionCode, std::string versionName);
    /// The version code (an increasing integer); 0 until Set was called.
    static int VersionCode();
    /// The version name shown to people, such as "1.4.0"; empty until Set was called.
    static std::string VersionName();
};

}  // namespace engine
