/*
 * Adds up frame time and, once it exceeds the interval, writes the next string to the Text found
 * in Awake.
 */
#include "client/ui/AniText.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace tindra {

void AniText::Awake() {
    m_Text = engine::Handle<engine::Text>(Owner().GetComponent<engine::Text>());
    if (!descriptions.empty()) ShowCurrent();
}

void AniText::Update() {
    if (descriptions.empty()) return;
    m_TimePast += static_cast<float>(engine::Time::DeltaTime());
    if (m_TimePast <= interval) return;
    // The modulo also brings the index back into range if the list has shrunk: at index 4 with 2
    // strings left, 5 % 2 gives 1.
    nowIndex = (nowIndex + 1) % static_cast<int>(descriptions.size());
    ShowCurrent();
    m_TimePast = 0.0f;
}

void AniText::ShowCurrent() {
    if (nowIndex >= static_cast<int>(descriptions.size())) nowIndex = 0;
    if (auto* text = m_Text.Get()) text->SetText(descriptions[static_cast<std::size_t>(nowIndex)]);
}

}  // namespace tindra
