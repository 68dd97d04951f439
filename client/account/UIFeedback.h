#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace engine {
class InputField;
}

namespace tindra {

class UITipsPopup;

/// The page where the player writes to the game team. Submit is enabled while there is text; the hint
/// turns red at the limit, which the input never passes. A sent message shows a thank-you toast and
/// closes the page; a failed one offers a retry with the text as it then is. Back discards the text.
/// Template "Prefabs/UI/UIFeedback". Main thread only.
class UIFeedback : public UIBasePage {
public:
    /// Characters (code points) the input takes; the server takes more, so nothing typed is refused.
    static constexpr int kMaxLength = 1000;
    static constexpr std::string_view kThanks = "Thank you for your feedback!";

    /// Opens the page in the UI manager's scope, so the caller may close meanwhile.
    static void Open();
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::InputField> TxtInput;
    engine::Handle<engine::Button> BtnSubmit;
    engine::Handle<engine::Button> BtnBack;
    engine::Handle<engine::Text> LblLimitCount;
    engine::Handle<UITipsPopup> networkPopup;

    std::int32_t InputTextCount() const { return m_InputTextCount; }
    /// Enables submit for a length above 0 and colours the hint (grey below the limit, red from it).
    void SetInputTextCount(std::int32_t count);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSubmit();
    engine::Task<void> Submit(std::string text);

    std::int32_t m_InputTextCount = 0;
    bool m_Sending = false;
    engine::Subscription m_TextChanged;
    engine::Subscription m_BackKey;
};

}  // namespace tindra
