/*
 * Maps a task track to fixed words for the screens. The views returned point at string literals,
 * so callers may keep them without owning a copy.
 */
#include "client/tasks/TaskTexts.h"

namespace tindra {

std::string_view TaskTexts::TypeName(E_TaskType type) {
    switch (type) {
        case E_TaskType::None:
            return "None";
        case E_TaskType::Scratch:
            return "Scratch";
        case E_TaskType::Lotto:
            return "Lotto";
        case E_TaskType::LuckySpin:
            return "LuckySpin";
        case E_TaskType::Raffle:
            return "Raffle";
    }
    // Reached by numbers outside the enumerators, which a cast from the wire's integer type can
    // produce.
    return {};
}

// Differs from TypeName in the space of "Lucky Spin" and in giving None an empty title.
std::string_view TaskTexts::Title(E_TaskType type) {
    switch (type) {
        case E_TaskType::Scratch:
            return "Scratch";
        case E_TaskType::Lotto:
            return "Lotto";
        case E_TaskType::LuckySpin:
            return "Lucky Spin";
        case E_TaskType::Raffle:
            return "Raffle";
        default:
            return {};
    }
}

std::string_view TaskTexts::Description(E_TaskType type) {
    // Spelled as the players have always read them.
    switch (type) {
        case E_TaskType::Scratch:
            return "scraped total";
        case E_TaskType::Lotto:
            return "picked total";
        case E_TaskType::LuckySpin:
            return "spined total";
        case E_TaskType::Raffle:
            return "used total";
        // None and unknown numbers get an empty description, so a row for such a track still
        // builds.
        default:
            return {};
    }
}

}  // namespace tindra
