#pragma once

#include <vector>

#include "client/spin/WheelServerProtocol.h"
#include "client/state/ConfigBase.h"
#include "protocol/JsonRecord.h"

namespace tindra {

/// Slots of the task-reward wheel as shipped; the task reward flow builds its wheel from the server's list.
class TaskSpinConfig : public ConfigBase {
public:
    /// The wheel's slots in order.
    std::vector<SpinItem> items;
};
TINDRA_JSON_CLASS_RECORD(TaskSpinConfig, items);

}  // namespace tindra
