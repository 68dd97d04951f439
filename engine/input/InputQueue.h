#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

/// Events gathered during the frame's Input phase, in arrival order, consumed by Dispatch. The platform
/// backend (or a test) pushes; the UI event system takes them all. Main thread only.
class InputQueue {
public:
    static InputQueue& Main();

    void Push(InputEvent event) { m_Events.push_back(std::move(event)); }
    /// Hands over everything queued so far and empties the queue.
    std::vector<InputEvent> TakeAll() {
        std::vector<InputEvent> events;
        events.swap(m_Events);
        return events;
    }
    bool Empty() const { return m_Events.empty(); }

private:
    std::vector<InputEvent> m_Events;
};

inline InputQueue& InputQueue::Main() {
    static InputQueue queue;
    return queue;
}

}  // namespace engine
