#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/tasks/TaskProtocol.h"
#include "client/ui/UIBaseComponent.h"
#include "engine/Forward.h"
#include "engine/scene/Handle.h"

namespace tindra {

/// One row of the task list: a track's title, description, level cash, counter, progress bar and one
/// marker per level. Keeps its own copy of the track, since a level reward replaces the status while the
/// list may be open. Main thread only.
class TaskItem : public UIBaseComponent {
public:
    static constexpr float kFinishedDescriptionRise = 20.0f;

    static void Register(engine::ComponentRegistry& registry);

    /// Shows `info`.
    void Fresh(const TaskInfo& info);
    const TaskInfo& Info() const { return m_Info; }
    float Progress() const { return m_Progress; }
    bool Finished() const { return m_Info.current_level >= m_Info.max_level; }
    E_TaskType Type() const { return static_cast<E_TaskType>(m_Info.type); }

    engine::Handle<engine::Text> textTitle;
    engine::Handle<engine::Text> textDescription;
    engine::Handle<engine::Text> textCash;
    engine::Handle<engine::Text> textCount;
    engine::Handle<engine::GameObject> progressBar;
    engine::Handle<engine::GameObject> progressGroup;
    /// The marker template ("Prefabs/UI/TaskLevelMarker") with the children "FinishMark" and "TextLevel".
    std::string markerTemplate;
    engine::Handle<engine::GameObject> markerContainer;
    engine::Handle<engine::GameObject> finishMark;
    engine::Handle<engine::Button> goButton;
    /// The track's picture: typeIcons[type - 1] in iconImage, when the template gives them.
    engine::Handle<engine::Image> iconImage;
    std::vector<std::shared_ptr<const engine::Sprite>> typeIcons;

protected:
    void Awake() override;

private:
    void BuildMarkers();

    TaskInfo m_Info;
    float m_Progress = 0;
    float m_BarStartX = 0;
    float m_DescriptionY = 0;
};

}  // namespace tindra
