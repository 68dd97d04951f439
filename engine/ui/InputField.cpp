/*
 * Edits a UTF-8 string in response to clicks, keys and typed text, and tells listeners about the
 * changes. Set text and typed text meet in one insertion loop, which filters code points one by
 * one and moves the caret, a byte offset into the string. The editing paths compare the string
 * before and after, so the change event is raised only for a real difference. Gaining the
 * selection puts the caret at the end, and losing it raises the end-edit event.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/Utf8.h"

namespace engine {

void InputField::SetText(std::string text) {
    std::string before = m_Text;
    SetTextWithoutNotify(std::move(text));
    if (m_Text != before) m_OnValueChanged.Raise(m_Text);
}

void InputField::SetTextWithoutNotify(std::string text) {
    // Rebuilt through the same filter as typing, so a set text obeys the limit and the content type.
    m_Text.clear();
    // The caret must go back together with the cleared text, because Insert writes at m_Caret and
    // a stale offset would lie past the end.
    m_Caret = 0;
    Insert(text);
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = limit < 0 ? 0 : limit;
    // Only a text over the new limit is run through SetText again, which keeps the code points
    // that fit and notifies. A text within the limit stays untouched.
    if (m_CharacterLimit > 0 && detail::Utf8Length(m_Text) > static_cast<std::size_t>(m_CharacterLimit)) {
        SetText(m_Text);
    }
}

void InputField::SetTextComponent(Handle<Text> text) {
    m_TextComponent = text;
    if (Text* component = m_TextComponent.Get()) component->SetSupportRichText(false);
}

void InputField::OnPointerClick(PointerEventData&) {
    EventSystem* events = EventSystem::Current();
    // A field that is already selected is not selected again, so a second click does not send the
    // caret to the end.
    if (events != nullptr && IsInteractable() && events->CurrentSelectedGameObject() != &Owner()) {
        events->SetSelectedGameObject(&Owner());
    }
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    m_Caret = m_Text.size();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    m_OnEndEdit.Raise(m_Text);
}

void InputField::OnTextInput(const TextInputEvent& event) {
    if (!IsInteractable() || m_ReadOnly) return;
    std::string before = m_Text;
    Insert(event.text);
    if (m_Text != before) m_OnValueChanged.Raise(m_Text);
}

void InputField::OnKey(const KeyEvent& event) {
    if (!event.down || !IsInteractable()) return;
    std::string before = m_Text;
    switch (event.key) {
        case KeyEvent::Key::Backspace:
            if (!m_ReadOnly && m_Caret > 0) {
                // Removes a whole code point, not a byte: in "aé" the caret at 3 steps back to 1
                // and the two bytes between are erased.
                std::size_t previous = detail::Utf8Previous(m_Text, m_Caret);
                m_Text.erase(previous, m_Caret - previous);
                m_Caret = previous;
            }
            break;
        case KeyEvent::Key::Delete:
            if (!m_ReadOnly && m_Caret < m_Text.size())
                m_Text.erase(m_Caret, detail::Utf8Next(m_Text, m_Caret) - m_Caret);
            break;
        case KeyEvent::Key::Left:
            m_Caret = detail::Utf8Previous(m_Text, m_Caret);
            break;
        case KeyEvent::Key::Right:
            m_Caret = detail::Utf8Next(m_Text, m_Caret);
            break;
        case KeyEvent::Key::Home:
            m_Caret = 0;
            break;
        case KeyEvent::Key::End:
            m_Caret = m_Text.size();
            break;
        case KeyEvent::Key::Enter:
            if (m_LineType == LineType::MultiLineNewline) {
                if (!m_ReadOnly) Insert("\n");
            } else if (EventSystem* events = EventSystem::Current()) {
                events->SetSelectedGameObject(nullptr);  // ends the edit through OnDeselect
            }
            break;
        default:
            break;
    }
    if (m_Text != before) m_OnValueChanged.Raise(m_Text);
}

// A refused code point is skipped and the rest still goes in, while a full text ends the loop.
// With IntegerNumber and a limit of 3, "12a34" put into an empty field gives "123".
void InputField::Insert(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t next = detail::Utf8Next(text, i);
        std::string_view codePoint = text.substr(i, next - i);
        i = next;
        if (m_CharacterLimit > 0 && detail::Utf8Length(m_Text) >= static_cast<std::size_t>(m_CharacterLimit))
            return;
        if (!Accepts(codePoint, m_Caret)) continue;
        m_Text.insert(m_Caret, codePoint);
        m_Caret += codePoint.size();
    }
}

bool InputField::Accepts(std::string_view codePoint, std::size_t at) const {
    // Unsigned because std::isdigit and std::isalnum are undefined for negative values other than
    // EOF. The code point must not be empty, since its first byte is read here.
    auto c = static_cast<unsigned char>(codePoint.front());
    // Decided before the content type, so a multi-line field takes a line break even when its type
    // takes only digits.
    if (codePoint.size() == 1 && (c < 0x20 || c == 0x7F))
        return c == '\n' && m_LineType == LineType::MultiLineNewline;
    bool ascii = codePoint.size() == 1;
    bool digit = ascii && std::isdigit(c) != 0;
    bool leadingMinus = ascii && c == '-' && at == 0 && !m_Text.starts_with('-');
    switch (m_ContentType) {
        case ContentType::IntegerNumber:
            return digit || leadingMinus;
        case ContentType::DecimalNumber:
            return digit || leadingMinus || (ascii && c == '.' && m_Text.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return ascii && std::isalnum(c) != 0;
        case ContentType::EmailAddress:
            return !(ascii && c == ' ');
        case ContentType::Standard:
        case ContentType::Password:
            return true;
    }
    return true;
}

}  // namespace engine
