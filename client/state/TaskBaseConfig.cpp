/*
 * Indexes the shipped task levels by type and level.
 */
#include "client/state/TaskBaseConfig.h"

#include <stdexcept>

namespace tindra {

void TaskBaseConfig::Init() {
    for (const auto& data : datas) {
        auto& levels = m_Configs[static_cast<E_TaskType>(data.type)];
        // emplace leaves an existing level untouched and reports false, so a second Init over the
        // same non-empty datas throws too.
        if (!levels.emplace(data.level, data).second) {
            throw std::runtime_error("TaskBaseConfig: task type " + std::to_string(data.type) +
                                     " lists level " + std::to_string(data.level) + " twice");
        }
    }
}

}  // namespace tindra
