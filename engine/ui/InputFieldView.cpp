/*
 * Refreshes what the field shows on each update: the text, the placeholder and a blinking caret.
 * The caret is a child of the text's object and is placed from the text's own layout, so the text
 * is set first and the caret computed after it. Both work from the same display string, in which a
 * password turns into asterisks.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/Utf8.h"

namespace engine {

std::string InputField::DisplayText() const {
    if (m_ContentType != ContentType::Password) return m_Text;
    return std::string(detail::Utf8Length(m_Text), '*');
}

void InputField::Update() {
    Selectable::Update();
    if (Text* text = m_TextComponent.Get()) text->SetText(DisplayText());
    if (Graphic* placeholder = m_Placeholder.Get()) placeholder->SetEnabled(m_Text.empty());
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* text = m_TextComponent.Get();
    Image* caret = m_CaretImage.Get();
    // Nothing is created before the first focus, but an existing caret passes on even without
    // focus, so that it can be disabled below.
    if (text == nullptr || (!IsFocused() && caret == nullptr)) return;
    if (caret == nullptr) {
        GameObject& object = text->Owner().CreateChild("Caret");
        object.AddComponent<LayoutElement>().SetIgnoreLayout(true);
        caret = &object.AddComponent<Image>();
        caret->SetRaycastTarget(false);
        m_CaretImage = Handle<Image>(caret);
    }
    // Blinks on real time so a paused game still shows where typing goes.
    bool blinkOn = std::fmod(Time::UnscaledTime(), 1.0) < 0.5;
    caret->SetEnabled(IsFocused() && blinkOn);
    if (!IsFocused()) return;

    std::string display = DisplayText();
    // The mask has one byte per code point, so the byte offset must become a code point count:
    // "aé" with the caret at 3 gives 2.
    std::size_t caretInDisplay = m_ContentType == ContentType::Password
                                     ? detail::Utf8Length(std::string_view(m_Text).substr(0, m_Caret))
                                     : m_Caret;
    std::string_view before = std::string_view(display).substr(0, caretInDisplay);
    // For "ab\ncd" with the caret at 5 this gives index 1, and onLine becomes "cd".
    std::size_t lineIndex = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lineStart = before.rfind('\n');
    std::string_view onLine = lineStart == std::string_view::npos ? before : before.substr(lineStart + 1);

    Rect rect = RectTransformUtility::LocalRect(text->Owner());
    const TextLayoutResult& layout = text->LayoutIn(rect.Size());
    // Estimates for when the layout has no line at this index. In a rect 100 high, font size 20
    // gives a line of 24, and a fraction of 0.5 puts its top at 38.
    float lineHeight = static_cast<float>(text->FontSize()) * 1.2f;
    float lineX = (rect.width) * HorizontalFraction(text->Alignment());
    float lineTop = (rect.height - lineHeight) * FractionFromTop(text->Alignment());
    if (lineIndex < layout.lines.size()) {
        lineX = layout.lines[lineIndex].x;
        lineTop = layout.lines[lineIndex].top;
        lineHeight = layout.lines[lineIndex].height;
    }
    float x = lineX + text->MeasureWidth(onLine);
    RectTransform& transform = caret->Transform();
    transform.SetAnchorMin({0.0f, 1.0f});
    transform.SetAnchorMax({0.0f, 1.0f});
    transform.SetPivot({0.0f, 1.0f});
    // The anchor is the top-left corner and y grows upwards, so the distance down from the top is
    // negated.
    transform.SetAnchoredPosition({x, -lineTop});
    transform.SetSizeDelta({std::max(1.0f, static_cast<float>(text->FontSize()) / 12.0f), lineHeight});
    caret->SetColor(text->Color());
}

}  // namespace engine
