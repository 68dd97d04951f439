#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/HandleId.h"

namespace engine::detail {

/// One entry of the object table. A released slot bumps its generation, so every handle that named the
/// old occupant stops resolving, even after the slot is reused.
struct Slot {
    void* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

/// The process-wide table behind Handle<T>: scene objects and components take a slot when created and
/// release it when destroyed. Main thread only.
struct SlotTable {
    static constexpr std::uint32_t kNoFreeSlot = 0xffffffffu;

    std::vector<Slot> slots;
    std::uint32_t freeHead = kNoFreeSlot;
};

extern SlotTable g_SlotTable;

/// The object that holds `id`, or null once it is gone. Inline: this is every Handle::Get().
inline void* ResolveSlot(HandleId id) {
    if (id.slot >= g_SlotTable.slots.size()) return nullptr;
    const Slot& slot = g_SlotTable.slots[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
}

/// Takes a slot for `object` (a GameObject* or a Component*, as the handle will cast it back).
HandleId AllocateSlot(void* object);
/// Frees the slot; handles naming it resolve to null from now on. Releasing twice is harmless.
void ReleaseSlot(HandleId id);

}  // namespace engine::detail
