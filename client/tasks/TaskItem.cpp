/*
 * Fills one row of the task list from a TaskInfo: texts, bar, level markers, icon and the finished
 * look. Awake records where the template put the bar and the description, and Fresh places both
 * relative to those records, so Awake has to run before the first Fresh. BuildMarkers and Finished
 * work from the stored copy of the track. Each handle is checked before use, so a template may
 * leave pieces out.
 */
#include "client/tasks/TaskItem.h"

#include "client/core/Format.h"
#include "client/tasks/TaskProgress.h"
#include "client/tasks/TaskTexts.h"
#include "client/ui/RegisterView.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tindra {

void TaskItem::Register(engine::ComponentRegistry& registry) {
    RegisterView<TaskItem>(registry)
        .Field("textTitle", &TaskItem::textTitle)
        .Field("textDescription", &TaskItem::textDescription)
        .Field("textCash", &TaskItem::textCash)
        .Field("textCount", &TaskItem::textCount)
        .Field("progressBar", &TaskItem::progressBar)
        .Field("progressGroup", &TaskItem::progressGroup)
        .Field("markerTemplate", &TaskItem::markerTemplate)
        .Field("markerContainer", &TaskItem::markerContainer)
        .Field("finishMark", &TaskItem::finishMark)
        .Field("goButton", &TaskItem::goButton)
        .Field("iconImage", &TaskItem::iconImage)
        .Field("typeIcons", &TaskItem::typeIcons);
}

void TaskItem::Awake() {
    if (engine::GameObject* bar = progressBar.Get()) m_BarStartX = bar->Transform().AnchoredPosition().x;
    if (engine::Text* description = textDescription.Get())
        m_DescriptionY = description->Owner().Transform().AnchoredPosition().y;
}

void TaskItem::Fresh(const TaskInfo& info) {
    // Stored first, because Finished, Type and BuildMarkers read m_Info, not the argument.
    m_Info = info;
    const bool finished = Finished();
    if (engine::Text* cash = textCash.Get()) {
        cash->SetText(Format::Composite("${0}", info.reward_cash));
        cash->Owner().SetActive(!finished);
    }
    // A finished track shows a full bar whatever its counts say. An unfinished one with 3 of 10
    // plays gets 0.3, which puts the bar 0.7 of its width left of m_BarStartX.
    m_Progress = finished ? 1.0f : TaskProgress::Of(info.current_count, info.next_level_goal);
    TaskProgress::MoveBar(progressBar.Get(), m_BarStartX, m_Progress);
    if (engine::Text* count = textCount.Get())
        count->SetText(Format::Composite("{0}/{1}", info.current_count, info.next_level_goal));
    BuildMarkers();

    const E_TaskType type = Type();
    if (engine::Text* title = textTitle.Get()) title->SetText(std::string(TaskTexts::Title(type)));
    if (engine::Text* description = textDescription.Get()) {
        description->SetText(finished ? "Challenge Achieved!" : std::string(TaskTexts::Description(type)));
        engine::RectTransform& rect = description->Owner().Transform();
        // Measured from the recorded height, not the current one, so repeated calls do not add up:
        // -30 becomes -10 when finished and returns to -30 otherwise.
        const float y = m_DescriptionY + (finished ? kFinishedDescriptionRise : 0.0f);
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
    }
    // Type 1 picks typeIcons[0]. Types below 1 or beyond the list leave the image's sprite as it
    // is.
    const auto icon = static_cast<std::size_t>(info.type - 1);
    if (engine::Image* image = iconImage.Get(); image && info.type >= 1 && icon < typeIcons.size())
        image->SetSprite(typeIcons[icon]);
    if (engine::GameObject* group = progressGroup.Get()) group->SetActive(!finished);
    if (engine::GameObject* mark = finishMark.Get()) mark->SetActive(finished);
}

void TaskItem::BuildMarkers() {
    engine::GameObject* container = markerContainer.Get();
    if (container == nullptr) return;
    // Runs from the last child to the first, so removing one never shifts an index still to be
    // visited. The test comes before the decrement, so the unsigned counter ends cleanly on an
    // empty container.
    for (std::size_t i = container->ChildCount(); i-- > 0;) engine::Destroy(&container->Child(i));
    if (markerTemplate.empty()) return;
    // Levels count from 1. With max_level 4 and current_level 2, markers 1 and 2 show the tick, 3
    // and 4 their number. A max_level of 0 gives no markers.
    for (int level = 1; level <= m_Info.max_level; ++level) {
        engine::GameObject* marker =
            engine::Resources::Instantiate(markerTemplate, engine::Handle<engine::GameObject>(container))
                .Get();
        if (marker == nullptr) return;
        const bool done = level <= m_Info.current_level;
        if (engine::GameObject* tick = marker->FindChild("FinishMark")) tick->SetActive(done);
        if (engine::GameObject* number = marker->FindChild("TextLevel")) {
            number->SetActive(!done);
            if (auto* text = number->GetComponent<engine::Text>()) text->SetText(std::to_string(level));
        }
    }
}

}  // namespace tindra
