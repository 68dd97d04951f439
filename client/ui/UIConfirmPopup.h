#pragma once

#include <memory>
#include <string>

#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// A yes/no question before something that cannot be undone: a title, a message, a confirm and a cancel
/// button. The back key cancels. Template "Prefabs/UI/UIConfirmPopup". Main thread only.
class UIConfirmPopup : public UIBasePopup {
public:
    /// Opens the popup with these texts and completes once it has closed: true only when the player
    /// pressed the confirm button.
    static engine::Task<bool> Ask(std::string title, std::string message, std::string confirm,
                                  std::string cancel);

    /// Registers the view and its template fields.
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::Text> textTitle;
    engine::Handle<engine::Text> textMessage;
    engine::Handle<engine::Button> buttonConfirm;
    engine::Handle<engine::Text> textConfirm;
    engine::Handle<engine::Button> buttonCancel;
    engine::Handle<engine::Text> textCancel;

protected:
    void Awake() override;

private:
    void Answer(bool confirmed);

    // Shared with Ask, which reads it after the popup is gone.
    std::shared_ptr<bool> m_Confirmed = std::make_shared<bool>(false);
    bool m_Answered = false;
};

}  // namespace tindra
