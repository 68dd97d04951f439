#include "engine/scene/detail/SlotTable.h"

namespace engine {

bool HandleId::IsAlive() const {
    return detail::ResolveSlot(*this) != nullptr;
}

namespace detail {

// Constant-initialised, so handles work from any static initialiser and need no guard on each lookup.
constinit SlotTable g_SlotTable;

HandleId AllocateSlot(void* object) {
    auto& table = g_SlotTable;
    std::uint32_t index;
    if (table.freeHead != SlotTable::kNoFreeSlot) {
        index = table.freeHead;
        table.freeHead = table.slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    Slot& slot = table.slots[index];
    slot.object = object;
    return HandleId{index, slot.generation};
}

void ReleaseSlot(HandleId id) {
    if (ResolveSlot(id) == nullptr) return;
    auto& table = g_SlotTable;
    Slot& slot = table.slots[id.slot];
    slot.object = nullptr;
    // Generation 0 is the null handle's; skip it when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = table.freeHead;
    table.freeHead = id.slot;
}

}  // namespace detail
}  // namespace engine
