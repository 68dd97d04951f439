#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;
class Image;

/// A one-line (or multi-line) text entry. A press gives it keyboard focus; while focused it takes typed
/// text (TextInputEvent), Backspace/Delete, Left/Right/Home/End, and Enter (ends the edit on one line,
/// breaks the line otherwise); losing focus ends the edit. It shows its text in `textComponent` (rich
/// text off, so typed '<' stays text), the placeholder while empty, and a caret while focused (a child
/// object "Caret" it creates on first focus). Main thread only; events run in the Dispatch phase.
class InputField : public Selectable, public IPointerClickHandler, public IKeyboardHandler {
public:
    enum class ContentType : std::uint8_t {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        EmailAddress,
        Password
    };
    enum class LineType : std::uint8_t { SingleLine, MultiLineNewline };

    const std::string& GetText() const { return m_Text; }
    /// Replaces the text (cut to the character limit, filtered by the content type); raises
    /// OnValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    /// Most characters (code points) kept; 0 = no limit.
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return m_ContentType; }
    void SetContentType(ContentType type) { m_ContentType = type; }
    LineType GetLineType() const { return m_LineType; }
    void SetLineType(LineType type) { m_LineType = type; }
    bool ReadOnly() const { return m_ReadOnly; }
    void SetReadOnly(bool readOnly) { m_ReadOnly = readOnly; }

    Text* TextComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(Handle<Text> text);
    Graphic* Placeholder() const { return m_Placeholder.Get(); }
    void SetPlaceholder(Handle<Graphic> placeholder) { m_Placeholder = placeholder; }

    /// Has keyboard focus.
    bool IsFocused() const { return IsSelected(); }
    /// Byte offset of the caret in the text.
    std::size_t CaretPosition() const { return m_Caret; }

    /// After every change of the text, with the new text.
    Event<const std::string&>& OnValueChanged() { return m_OnValueChanged; }
    /// When an edit ends (Enter on one line, or focus lost), with the text.
    Event<const std::string&>& OnEndEdit() { return m_OnEndEdit; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const TextInputEvent& event) override;
    void OnKey(const KeyEvent& event) override;

protected:
    void Update() override;

private:
    void Insert(std::string_view text);
    bool Accepts(std::string_view codePoint, std::size_t at) const;
    std::string DisplayText() const;
    void UpdateCaret();

    std::string m_Text;
    std::size_t m_Caret = 0;
    int m_CharacterLimit = 0;
    ContentType m_ContentType = ContentType::Standard;
    LineType m_LineType = LineType::SingleLine;
    bool m_ReadOnly = false;
    Handle<Text> m_TextComponent;
    Handle<Graphic> m_Placeholder;
    Handle<Image> m_CaretImage;
    Event<const std::string&> m_OnValueChanged;
    Event<const std::string&> m_OnEndEdit;
};

}  // namespace engine
