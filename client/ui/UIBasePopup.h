#pragma once

#include "client/ui/UIBasePage.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

namespace tindra {

/// A popup: always on the Popup layer. A queued popup (m_QuenePopup) waits until the queued popups opened
/// before it have closed. The back key closes every open popup that keeps the default back handling;
/// popups that must stay (tips, toast) override OnBackKey. Main thread only.
class UIBasePopup : public UIBasePage {
public:
    E_UIType UIType() const override { return E_UIType::Popup; }
    /// Scales `main` from zero to one over awakeAniDuration with awakeAniEase; views call it on creation.
    virtual void AwakeAnimation();

    bool IsQuenePopup() const { return m_QuenePopup; }

    /// Binds UIBasePage's fields and the popup's.
    template <typename T>
    static void BindFields(engine::ComponentType<T>& type) {
        UIBasePage::BindFields(type);
        type.Field("m_QuenePopup", &UIBasePopup::m_QuenePopup)
            .Field("m_StackPopup", &UIBasePopup::m_StackPopup)
            .Field("main", &UIBasePopup::main)
            .Field("bgImage", &UIBasePopup::bgImage)
            .Field("awakeAniDuration", &UIBasePopup::awakeAniDuration)
            .Field("awakeAniEase", &UIBasePopup::awakeAniEase);
    }

    /// The popup's main rectangle, the target of the opening animation.
    engine::Handle<engine::GameObject> main;
    /// Not consulted by the framework; views may use it.
    engine::Handle<engine::Image> bgImage;
    float awakeAniDuration = 0.6f;
    engine::Ease awakeAniEase = engine::Ease::OutBack;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// The back key went down while the popup is open: closes it. Override to keep the popup.
    virtual void OnBackKey();

    bool m_QuenePopup = true;
    bool m_StackPopup = true;

private:
    engine::Subscription m_BackKey;
};

}  // namespace tindra
