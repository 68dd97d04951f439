#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/HeadlessLoop.h"

namespace engine::testing {

/// A headless loop with a scene world and a tween manager, torn down in the right order (reverse of
/// declaration: tweens, then objects, then the loop).
struct SceneHost {
    HeadlessLoop host;
    SceneWorld world{host.loop};
    TweenManager tweens{host.loop};

    void Step(int frames = 1, double seconds = HeadlessLoop::kFrame) { host.Step(frames, seconds); }
};

/// Life-cycle calls in the order they happened, as "tag.Callback".
struct Journal {
    std::vector<std::string> entries;
    std::vector<std::string> Take() { return std::exchange(entries, {}); }
};

/// A component that writes each life-cycle call to a journal and can run a hook in any of them.
class Recorder : public Component {
public:
    using Hook = std::function<void(Recorder&)>;

    Recorder(Journal& journal, std::string tag) : m_Journal(journal), m_Tag(std::move(tag)) {}

    Hook onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
    int updates = 0;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override {
        ++updates;
        Note("Update", onUpdate);
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* callback, const Hook& hook) {
        m_Journal.entries.push_back(m_Tag + "." + callback);
        if (hook) hook(*this);
    }

    Journal& m_Journal;
    std::string m_Tag;
};

}  // namespace engine::testing
