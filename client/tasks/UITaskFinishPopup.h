#pragma once

#include <string>

#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The notice that a task level was finished, in front of its reward wheel; its receive button closes it.
/// Template "Prefabs/UI/UITaskFinishPopup".
class UITaskFinishPopup : public UIBasePopup {
public:
    static void Register(engine::ComponentRegistry& registry);

    std::string levelDescription = "More than $1000 rewards to win";
    std::string finishDescription = "Challenges Achieved!";
    engine::Handle<engine::Text> textDescription;
    engine::Handle<engine::Button> receiveButton;

protected:
    void Awake() override;
};

}  // namespace tindra
