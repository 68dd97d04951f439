#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/state/ConfigBase.h"
#include "client/tasks/TaskProtocol.h"
#include "protocol/JsonRecord.h"

namespace tindra {

/// One level of a task track as shipped.
struct TaskBaseConfigData {
    std::int32_t id = 0;
    /// An E_TaskType.
    std::int32_t type = 0;
    /// Level number within its track, from 1.
    std::int32_t level = 0;
    std::string title;
    /// Plays the level needs.
    std::int32_t goal = 0;
};
TINDRA_JSON_RECORD(TaskBaseConfigData, id, type, level, title, goal);

/// The task level table: `datas` as shipped, and Configs() by task type and level, built by Init.
class TaskBaseConfig : public ConfigBase {
public:
    /// The levels as shipped, in file order.
    std::vector<TaskBaseConfigData> datas;

    /// Files `datas` by type and level, in array order. Throws std::runtime_error on a type and level
    /// that appear twice, which fails the preload.
    void Init() override;

    /// The table built by Init (empty before).
    const std::map<E_TaskType, std::map<std::int32_t, TaskBaseConfigData>>& Configs() const {
        return m_Configs;
    }

private:
    std::map<E_TaskType, std::map<std::int32_t, TaskBaseConfigData>> m_Configs;
};
TINDRA_JSON_CLASS_RECORD(TaskBaseConfig, datas);

}  // namespace tindra
