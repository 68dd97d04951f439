#pragma once

#include <string_view>

#include "client/tasks/TaskProtocol.h"

namespace tindra {

/// The words the task screens show for a track.
struct TaskTexts {
    /// The enumerator name ("LuckySpin"), as the level wheel's description uses it; empty for other values.
    static std::string_view TypeName(E_TaskType type);
    /// The row title ("Lucky Spin"); empty for other values.
    static std::string_view Title(E_TaskType type);
    /// The row description ("spined total"); empty for other values.
    static std::string_view Description(E_TaskType type);
};

}  // namespace tindra
