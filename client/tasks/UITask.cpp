/*
 * Runs the task page: a summary of the jackpot points on top and one TaskItem row per track below.
 * Awake wires the buttons and then fills both parts from the TaskController's current status;
 * nothing here fetches it. After a successful jackpot claim only the summary is drawn again. The
 * jackpot button pulses while the prize is reached and unclaimed, and that looping tween has to be
 * killed with the page.
 */
#include "client/tasks/UITask.h"

#include <exception>

#include "client/core/E_MainUI.h"
#include "client/core/Format.h"
#include "client/tasks/TaskController.h"
#include "client/tasks/TaskItem.h"
#include "client/tasks/TaskProgress.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIExtension.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tindra {

namespace {

// One round of the pulse takes 7 seconds: a 5 second rest, 1 second growing to 1.1 and 1 second
// shrinking back.
constexpr double kPulseDelay = 5.0;
constexpr double kPulseHalf = 1.0;
constexpr float kPulseScale = 1.1f;

// Null while there is no controller or it has no status. Callers use the pointer within one call
// and do not keep it, as the status can be replaced.
const TaskStatus* CurrentStatus() {
    TaskController* controller = TaskController::Instance();
    return controller && controller->Status() ? &*controller->Status() : nullptr;
}

}  // namespace

void UITask::Register(engine::ComponentRegistry& registry) {
    RegisterView<UITask>(registry)
        .Field("textPoints", &UITask::textPoints)
        .Field("textNeedPoints", &UITask::textNeedPoints)
        .Field("textPercent", &UITask::textPercent)
        .Field("progressBar", &UITask::progressBar)
        .Field("finishedGroup", &UITask::finishedGroup)
        .Field("progressingGroup", &UITask::progressingGroup)
        .Field("jackpotPreview", &UITask::jackpotPreview)
        .Field("jackpotButton", &UITask::jackpotButton)
        .Field("tipBubble", &UITask::tipBubble)
        .Field("tipButton", &UITask::tipButton)
        .Field("tipCover", &UITask::tipCover)
        .Field("closeButton", &UITask::closeButton)
        .Field("itemTemplate", &UITask::itemTemplate)
        .Field("itemContainer", &UITask::itemContainer);
}

void UITask::Awake() {
    // Has to be read before FreshSummary, which moves the bar; read later, the start would already
    // include the offset.
    if (engine::GameObject* bar = progressBar.Get()) m_BarStartX = bar->Transform().AnchoredPosition().x;
    ShowTip(false);
    if (engine::Button* tip = tipButton.Get())
        UIExtension::AddButtonClickListenner(
            *tip, [this] { ShowTip(true); }, *this, 0.0f);
    if (engine::Button* cover = tipCover.Get())
        UIExtension::AddButtonClickListenner(
            *cover, [this] { ShowTip(false); }, *this, 0.0f);
    if (engine::Button* jackpot = jackpotButton.Get()) {
        // The claim outlasts the click, so the coroutine gets a handle, not `this`: the page may
        // be gone when the server answers.
        UIExtension::AddButtonClickListenner(
            *jackpot, [this] { StartTask(ClaimJackpot(engine::Handle<UITask>(this))); }, *this);
    }
    if (engine::Button* close = closeButton.Get())
        UIExtension::AddButtonClickListenner(
            *close, [this] { Close(); }, *this);
    FreshSummary();
    BuildRows();
}

// Bubble and cover are switched together, so the cover takes presses only while there is a bubble
// to hide.
void UITask::ShowTip(bool shown) {
    if (engine::GameObject* bubble = tipBubble.Get()) bubble->SetActive(shown);
    if (engine::Button* cover = tipCover.Get()) cover->Owner().SetActive(shown);
}

void UITask::OnDestroy() {
    // The sequence loops without end, so it is stopped here before the base class tears down the
    // page.
    m_JackpotPulse.Kill();
    UIBasePage::OnDestroy();
}

void UITask::FreshSummary() {
    const TaskStatus* status = CurrentStatus();
    if (status == nullptr) {
        // Nothing fetched yet: no numbers rather than made-up ones.
        for (auto* text : {textPoints.Get(), textNeedPoints.Get(), textPercent.Get()})
            if (text) text->SetText("");
        PulseJackpot(false);
        return;
    }
    const TaskTotolInfo& total = status->total_info;
    m_Progress = TaskProgress::Of(total.current_level, total.max_level);
    TaskProgress::MoveBar(progressBar.Get(), m_BarStartX, m_Progress);
    if (engine::Text* percent = textPercent.Get()) {
        // 45 of 60 points give 0.75 and show as 75%. From 1 on the text replaces the number.
        percent->SetText(m_Progress < 1.0f ? Format::Composite("{0:N0}%", m_Progress * 100.0f)
                                           : std::string("Thanks for your challenging."));
    }
    if (engine::Text* need = textNeedPoints.Get())
        need->SetText(Format::Composite("Winner Needs :   {0}", total.max_level));
    if (engine::Text* points = textPoints.Get())
        points->SetText(Format::Composite("Your Points :   <#FFB200>{0}</color>", total.current_level));
    // Agrees with the bar for a goal of 0 as well: TaskProgress::Of returns 1 and 0 >= 0 holds, so
    // the page shows the reached state.
    const bool reached = total.current_level >= total.max_level;
    if (engine::GameObject* group = progressingGroup.Get()) group->SetActive(!reached);
    if (engine::GameObject* preview = jackpotPreview.Get()) preview->SetActive(!reached);
    if (engine::GameObject* group = finishedGroup.Get()) group->SetActive(reached);
    engine::Button* jackpot = jackpotButton.Get();
    if (jackpot != nullptr) {
        jackpot->Owner().SetActive(reached);
        // After the claim the button stays visible but can no longer be pressed.
        jackpot->SetInteractable(total.get_jackpot_reward == 0);
    }
    PulseJackpot(reached && total.get_jackpot_reward == 0);
}

// Restarts or stops the pulse. The old sequence is killed first, so two never scale the button at
// once.
void UITask::PulseJackpot(bool pulse) {
    m_JackpotPulse.Kill();
    engine::Button* jackpot = jackpotButton.Get();
    if (jackpot == nullptr) return;
    // A sequence killed halfway leaves the button enlarged, so the scale is put back even when no
    // new pulse follows.
    jackpot->Owner().Transform().SetLocalScale({1.0f, 1.0f});
    if (!pulse) return;
    engine::Handle<engine::GameObject> target(jackpot->Owner());
    m_JackpotPulse = engine::Tweens::CreateSequence();
    m_JackpotPulse.AppendInterval(kPulseDelay)
        .Append(engine::Tweens::Scale(target, kPulseScale, kPulseHalf))
        .Append(engine::Tweens::Scale(target, 1.0f, kPulseHalf));
    m_JackpotPulse.SetLoops(-1);
}

void UITask::BuildRows() {
    m_Rows.clear();
    const TaskStatus* status = CurrentStatus();
    engine::GameObject* container = itemContainer.Get();
    if (status == nullptr || container == nullptr || itemTemplate.empty()) return;
    for (const TaskInfo& info : status->task_list) {
        engine::GameObject* row =
            engine::Resources::Instantiate(itemTemplate, engine::Handle<engine::GameObject>(container)).Get();
        TaskItem* item = row ? row->GetComponent<TaskItem>() : nullptr;
        // An instance that failed or has no TaskItem is skipped; the remaining tracks still get
        // their rows.
        if (item == nullptr) continue;
        item->Fresh(info);
        m_Rows.emplace_back(item);
        if (engine::Button* go = item->goButton.Get()) {
            // Copied into the handler, because `info` refers to an entry of a status that may be
            // replaced before the click.
            const auto type = static_cast<E_TaskType>(info.type);
            UIExtension::AddButtonClickListenner(
                *go, [this, type] { Go(type); }, *this);
        }
    }
}

void UITask::Go(E_TaskType type) {
    // The scratch tab is the starting value, so Scratch needs no case, and None or an unknown type
    // lands there too.
    E_MainUI tab = E_MainUI::UIScratcher;
    switch (type) {
        case E_TaskType::Lotto:
            tab = E_MainUI::UILotto;
            break;
        case E_TaskType::LuckySpin:
            tab = E_MainUI::UISpin;
            break;
        case E_TaskType::Raffle:
            tab = E_MainUI::UIRaffle;
            break;
        default:
            break;
    }
    // The tab is switched before the page closes. Without a main page the task page still closes.
    if (UIMainPage* main = UIManager::FindUI<UIMainPage>()) main->SwitchTo(tab);
    Close();
}

// Claims the jackpot, then redraws the summary or shows the network tip.
engine::Task<void> UITask::ClaimJackpot(engine::Handle<UITask> self) {
    bool claimed = false;
    try {
        co_await TaskController::Instance()->GetJackPotReward();
        claimed = true;
    } catch (const engine::ObjectGoneException&) {
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("jackpot claim failed: ") + error.what());
    }
    // The tip is shown outside the handler because C++ does not allow co_await inside a catch
    // block; `claimed` carries the outcome here.
    if (!claimed) {
        co_await UITipsPopup::Show(E_UITipsPopupType::NetWork);
        co_return;
    }
    // JackPotFor has set get_jackpot_reward to 1 by now, so this disables the button and stops the
    // pulse. Require is needed because the page may have been closed during the claim.
    self.Require().FreshSummary();
}

}  // namespace tindra
