/*
 * Keeps one version code and name for the whole process behind a mutex, so Set and the getters may
 * run on different threads.
 */
#include "engine/platform/AppInfo.h"

#include <mutex>

namespace engine {
namespace {

struct Version {
    std::mutex mutex;
    int code = 0;
    std::string name;
};

Version& Current() {
    static Version version;
    return version;
}

}  // namespace

void AppInfo::Set(int versionCode, std::string versionName) {
    auto& version = Current();
    std::lock_guard lock(version.mutex);
    version.code = versionCode;
    version.name = std::move(versionName);
}

int AppInfo::VersionCode() {
    auto& version = Current();
    std::lock_guard lock(version.mutex);
    return version.code;
}

std::string AppInfo::VersionName() {
    auto& version = Current();
    std::lock_guard lock(version.mutex);
    // The copy is made before the lock is released, so a concurrent Set cannot disturb it.
    return version.name;
}

}  // namespace engine
