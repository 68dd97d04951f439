#pragma once

#include <functional>
#include <optional>
#include <string>

#include "client/ui/UIBasePopup.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// The toast popup in three forms: a toast that closes itself after two seconds, an alert with one
/// button, and a countdown alert that closes itself when its countdown reaches zero. A queued popup that
/// never closes on the back key. Template "Prefabs/UI/UIToastPopup". Main thread.
class UIToastPopup : public UIBasePopup {
public:
    enum class UIToastPopupType { Toast = 0, Alert = 1, DownTime = 2 };

    /// Shows `message` as a toast for two seconds, behind any queued popup on screen. Fire and forget:
    /// the open runs in the UI manager's scope.
    static void Show(std::string message);

    /// Opens an alert. A missing title or message hides that text; the button runs `action` (when
    /// given) and then closes. The handle goes null once the popup is gone.
    static engine::Task<engine::Handle<UIToastPopup>> AlertShow(std::optional<std::string> title,
                                                                std::optional<std::string> message,
                                                                std::string btnTitle,
                                                                std::function<void()> action);

    /// Opens a countdown alert: each frame `downTimeAction` gives the seconds left, shown through
    /// `format` ({0} minutes, {1} seconds); the popup closes itself at zero. The button only closes.
    static engine::Task<engine::Handle<UIToastPopup>> AlertShow(std::optional<std::string> title,
                                                                std::string btnTitle,
                                                                std::function<int()> downTimeAction,
                                                                std::string format,
                                                                std::optional<std::string> message);

    /// Fills the open popup as a toast and starts its two-second close.
    void ShowToast(std::string message);
    /// Fills the open popup as an alert.
    void ShowAlert(std::optional<std::string> title, std::optional<std::string> message, std::string btnTitle,
                   std::function<void()> action);
    /// Fills the open popup as a countdown alert and shows the first reading at once.
    void ShowDownTime(std::optional<std::string> title, std::string btnTitle,
                      std::function<int()> downTimeAction, std::string format,
                      std::optional<std::string> message);

    /// Registers the view and its fields for templates.
    static void Register(engine::ComponentRegistry& registry);

    engine::Handle<engine::GameObject> TipsContent;
    engine::Handle<engine::Text> LblMessage;
    engine::Handle<engine::GameObject> PopupContent;
    engine::Handle<engine::Text> PopupTitle;
    engine::Handle<engine::Text> PopupMessage;
    engine::Handle<engine::Text> BtnTitle;
    engine::Handle<engine::Button> BtnAction;
    engine::Handle<engine::GameObject> DownTimeContent;
    engine::Handle<engine::Text> DownTimeTitle;
    engine::Handle<engine::Text> DownTimeMessage;
    engine::Handle<engine::Text> LblDownTime;
    engine::Handle<engine::Text> BtnDownTimeTitle;
    engine::Handle<engine::Button> BtnDownTImeAction;
    UIToastPopupType type = UIToastPopupType::Toast;
    int DownTimeSeconds = 0;
    std::function<int()> DownTimeAction;
    std::string DownTimeFormat = "{0:D2}:{1:D2}";

protected:
    void Awake() override;
    /// The countdown form reads its function and refreshes every frame.
    void Update() override;
    /// Stays open on the back key.
    void OnBackKey() override {}

private:
    void ShowOnly(engine::GameObject* content);
    /// The alert forms dim the screen behind them and take its clicks; the toast leaves both alone.
    void DimBackground();
    void RefreshDownTime();
    void OnAlertButton();
    void CloseOnce();
    engine::Task<> CloseAfter(int milliseconds);

    std::function<void()> m_Action;
    bool m_Closing = false;
};

}  // namespace tindra
