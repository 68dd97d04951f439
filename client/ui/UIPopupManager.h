#pragma once

#include <deque>
#include <memory>
#include <string>

#include "client/ui/IUIExtensionManager.h"

namespace tindra {

/// A queued popup's place in line; requests are compared by identity.
struct PopupOpenRequest {
    std::string typeName;
};

/// Shows queued popups strictly one after another: the queue's head belongs to the queued popup on screen
/// and leaves when it closes; the next one then opens. Popups that are not queued pass at once.
/// Main thread only.
class UIPopupManager : public IUIExtensionManager {
public:
    /// Waits (testing once per frame) until this request heads the queue; throws "No Request Suit" when
    /// the queue was emptied meanwhile.
    engine::Task<void> BeforeOpen(engine::Handle<UIBase> uiTemplate) override;
    void AfterOpen(UIBase& ui) override;
    /// A queued popup closing releases the head of the queue.
    void OnClose(UIBase& ui) override;
    void Clear() override;

    /// Requests waiting or on screen.
    std::size_t PendingCount() const { return m_PopupOpenRequests->size(); }
    /// The open of `uiTemplate` failed after BeforeOpen let it through: a queued popup gives up the head
    /// of the queue so the next one can open.
    void OnOpenFailed(UIBase& uiTemplate);

private:
    using Queue = std::deque<std::shared_ptr<PopupOpenRequest>>;
    static engine::Task<void> WaitForTurn(std::shared_ptr<Queue> queue,
                                          std::shared_ptr<PopupOpenRequest> request);

    // Shared so a waiting open never refers to the manager itself.
    std::shared_ptr<Queue> m_PopupOpenRequests = std::make_shared<Queue>();
};

}  // namespace tindra
