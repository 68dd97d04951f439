#pragma once

#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace tindra {

/// Cycles the text of its object through `descriptions`, one every `interval` seconds of game time
/// ("Loading", "Loading.", "Loading.."). Main thread only.
class AniText : public engine::Component {
public:
    /// The strings shown in turn.
    std::vector<std::string> descriptions;
    /// Seconds each string stays.
    float interval = 0.5f;

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowCurrent();

    float m_TimePast = 0.0f;
    int nowIndex = 0;
    engine::Handle<engine::Text> m_Text;
};

}  // namespace tindra
