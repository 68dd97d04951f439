/*
 * Keeps one Settings object for the whole process, built with its defaults on first access. Use()
 * replaces its contents, and the accessors return references into it, so a reference kept across
 * Use() shows the new text.
 */
#include "client/core/GameConsts.h"

#include <utility>

namespace tindra {

namespace {
Settings& Current() {
    static Settings settings;
    return settings;
}
}  // namespace

void GameConsts::Use(Settings settings) {
    Current() = std::move(settings);
}
const Settings& GameConsts::CurrentSettings() {
    return Current();
}
const std::string& GameConsts::SERVER_URL() {
    return Current().serverUrl;
}
const std::string& GameConsts::SERVER_TIME_URL() {
    return Current().timeUrl;
}
const std::string& GameConsts::SERVER_SECRET() {
    return Current().salt;
}
const std::string& GameConsts::FB_GRAPH_HOST() {
    return Current().facebookGraphHost;
}

}  // namespace tindra
