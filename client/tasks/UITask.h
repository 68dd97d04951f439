#pragma once

#include <string>
#include <vector>

#include "client/tasks/TaskProtocol.h"
#include "client/ui/UIBasePage.h"
#include "engine/Forward.h"
#include "engine/async/Task.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"

namespace tindra {

class TaskItem;

/// The task list: the lucky points towards the jackpot, the jackpot button once they are reached, and
/// one row per track whose go button takes the player to its game. Shows the status as it was when the
/// page opened. Template "Prefabs/UI/UITask". Main thread only.
class UITask : public UIBasePage {
public:
    static void Register(engine::ComponentRegistry& registry);

    float Progress() const { return m_Progress; }
    const std::vector<engine::Handle<TaskItem>>& Rows() const { return m_Rows; }

    engine::Handle<engine::Text> textPoints;
    engine::Handle<engine::Text> textNeedPoints;
    engine::Handle<engine::Text> textPercent;
    engine::Handle<engine::GameObject> progressBar;
    engine::Handle<engine::GameObject> finishedGroup;
    engine::Handle<engine::GameObject> progressingGroup;
    engine::Handle<engine::GameObject> jackpotPreview;
    engine::Handle<engine::Button> jackpotButton;
    engine::Handle<engine::GameObject> tipBubble;
    engine::Handle<engine::Button> tipButton;
    /// A clear full-screen button shown with the bubble: any press on the screen hides the bubble.
    engine::Handle<engine::Button> tipCover;
    engine::Handle<engine::Button> closeButton;
    /// The row template ("Prefabs/UI/TaskItem") and where the rows go.
    std::string itemTemplate;
    engine::Handle<engine::GameObject> itemContainer;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FreshSummary();
    void BuildRows();
    void PulseJackpot(bool pulse);
    void ShowTip(bool shown);
    void Go(E_TaskType type);
    static engine::Task<void> ClaimJackpot(engine::Handle<UITask> self);

    float m_Progress = 0;
    float m_BarStartX = 0;
    std::vector<engine::Handle<TaskItem>> m_Rows;
    engine::Sequence m_JackpotPulse;
    bool m_JackpotPulsing = false;
};

}  // namespace tindra
