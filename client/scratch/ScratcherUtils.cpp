#include "client/scratch/ScratcherUtils.h"

#include <random>
#include <string>

#include "client/scratch/ScratcherConsts.h"

namespace tindra {

namespace {

std::string Filled(std::string format, const std::string& slot, const std::string& value) {
    std::size_t at = format.find(slot);
    if (at != std::string::npos) format.replace(at, slot.size(), value);
    return format;
}

}  // namespace

std::string ScratcherConsts::BackgroundKey(int number) {
    return Filled(BG_KEY_FORMAT, "{0}", std::to_string(number));
}

std::string ScratcherConsts::IconKey(const std::string& theme, int index, bool gray) {
    std::string key = Filled(ICON_KEY_FORMAT, "{0}", theme);
    key = Filled(key, "{1}", std::to_string(index));
    return Filled(key, "{2}", gray ? "_gray" : "");
}

int ScratcherUtils::NextBackgroundNumber() {
    static std::mt19937 generator{std::random_device{}()};
    int last = inPackageCount + remoteCount;
    if (last < 1) return 1;
    return std::uniform_int_distribution<int>(1, last)(generator);
}

}  // namespace tindra
