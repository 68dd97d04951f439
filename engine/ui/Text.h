#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/detail/FontMeasurer.h"

namespace engine {

/// A block of text drawn in its rectangle: font size, colour, nine-way alignment, wrapping, line
/// spacing, rich-text tags (see ParseRichText). Reports its preferred size to layouts (unwrapped width;
/// height at its current width). Text is rasterised at its on-screen pixel size, so it stays sharp on
/// scaled canvases. No best fit: the flag is kept for views but the size never changes. Main thread only.
class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };
    enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };
    enum class FontStyle : std::uint8_t { Normal, Bold };

    Text();

    const std::string& GetText() const { return m_Text; }
    /// Changing the text re-lays out the layouts it belongs to in the next Layout phase.
    void SetText(std::string text);
    /// The face; null means the default UI face (with its bold face for bold runs).
    const std::shared_ptr<const Font>& GetFont() const { return m_Font; }
    void SetFont(std::shared_ptr<const Font> font);
    /// UI units; at least 1.
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return m_Horizontal; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return m_Vertical; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    /// Multiplies the distance between lines.
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return m_RichText; }
    void SetSupportRichText(bool support);
    bool ResizeTextForBestFit() const { return m_BestFit; }
    void SetResizeTextForBestFit(bool bestFit) { m_BestFit = bestFit; }

    /// The unwrapped width of the text, and its height wrapped at the current width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    /// The runs the text is drawn as (one plain run with rich text off).
    const std::vector<TextRun>& Runs() const { return m_Runs; }
    /// Width of `plain` (no tags) on one line in this text's face and size, UI units.
    float MeasureWidth(std::string_view plain) const;
    /// The laid-out lines in a box of `size` (cached for the last box asked about).
    const TextLayoutResult& LayoutIn(Vector2 size) const;

    LayoutSizes GetLayoutSizes(int axis, Vector2 currentSize) const override;
    void PopulateDrawList(DrawList& list, const UiDrawContext& context) override;

private:
    struct Cache {
        bool valid = false;
        Vector2 size;
        TextLayoutResult result;
    };
    void Changed();
    TextLayoutSettings Settings(Vector2 size) const;
    const TextLayoutResult& Cached(Cache& cache, Vector2 size, bool wrap) const;
    detail::FontMeasurer Measurer() const;

    std::string m_Text;
    std::vector<TextRun> m_Runs;
    std::shared_ptr<const Font> m_Font;
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_Horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_Vertical = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;
    bool m_RichText = true;
    bool m_BestFit = false;
    mutable Cache m_DrawCache;
    mutable Cache m_WrappedCache;
    mutable Cache m_UnwrappedCache;
};

}  // namespace engine
