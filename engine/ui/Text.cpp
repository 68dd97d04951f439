/*
 * Turns a string and its font settings into laid-out lines, then into textured quads. A setter
 * that sees a real difference ends in Changed, which rebuilds the styled runs, drops the cached
 * layouts and marks the transform. Layout itself is lazy: the size queries and PopulateDrawList go
 * through Cached, which calls LayoutText when its slot is invalid or was filled for another box
 * size. Drawing rasterises the segments at their pixel size and flips the layout's top-down
 * positions into the rectangle's y-up space.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
// True for an empty string too; tabs and other whitespace count as visible.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}
}  // namespace

Text::Text() {
    SetColor({50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f});
}

void Text::SetText(std::string text) {
    if (m_Text == text) return;
    m_Text = std::move(text);
    Changed();
}

void Text::SetFont(std::shared_ptr<const Font> font) {
    if (m_Font == font) return;
    m_Font = std::move(font);
    Changed();
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so asking for 0 when the size is already 1 changes nothing.
    size = std::max(size, 1);
    if (m_FontSize == size) return;
    m_FontSize = size;
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    if (m_FontStyle == style) return;
    m_FontStyle = style;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (m_Alignment == alignment) return;
    m_Alignment = alignment;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (m_Horizontal == mode) return;
    m_Horizontal = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (m_Vertical == mode) return;
    m_Vertical = mode;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (m_LineSpacing == spacing) return;
    m_LineSpacing = spacing;
    Changed();
}

void Text::SetSupportRichText(bool support) {
    if (m_RichText == support) return;
    m_RichText = support;
    Changed();
}

void Text::Changed() {
    if (m_RichText) {
        m_Runs = ParseRichText(m_Text);
    } else {
        m_Runs.clear();
        if (!m_Text.empty()) m_Runs.push_back({m_Text, {}});
    }
    // The caches compare only the box size, so a setting changed without this reset would keep
    // serving the old layout.
    m_DrawCache.valid = m_WrappedCache.valid = m_UnwrappedCache.valid = false;
    // The preferred size may have changed: the layouts this text sits in must run again.
    Transform().MarkChanged();
}

// A font set on the component stands in for both faces, so bold runs then use that same font.
detail::FontMeasurer Text::Measurer() const {
    if (m_Font) return detail::FontMeasurer(m_Font, m_Font);
    return detail::FontMeasurer(Font::Default(false), Font::Default(true));
}

TextLayoutSettings Text::Settings(Vector2 size) const {
    TextLayoutSettings settings;
    settings.width = size.x;
    settings.height = size.y;
    settings.fontSize = m_FontSize;
    settings.bold = m_FontStyle == FontStyle::Bold;
    settings.lineSpacing = m_LineSpacing;
    settings.alignment = m_Alignment;
    settings.wrap = m_Horizontal == HorizontalWrapMode::Wrap;
    settings.truncate = m_Vertical == VerticalWrapMode::Truncate;
    return settings;
}

// `wrap` can only switch wrapping off, and it is not part of the cache key: each slot must be
// asked with the same value every time. The returned reference points into the slot, so a later
// call with another size overwrites what it shows.
const TextLayoutResult& Text::Cached(Cache& cache, Vector2 size, bool wrap) const {
    if (cache.valid && cache.size == size) return cache.result;
    TextLayoutSettings settings = Settings(size);
    settings.wrap = settings.wrap && wrap;
    // Those callers pass height 0, where truncation would leave just the first line.
    if (&cache != &m_DrawCache) settings.truncate = false;  // preferred sizes count every line
    cache.result = LayoutText(m_Runs, settings, Measurer());
    cache.size = size;
    cache.valid = true;
    return cache.result;
}

const TextLayoutResult& Text::LayoutIn(Vector2 size) const {
    return Cached(m_DrawCache, size, true);
}

float Text::MeasureWidth(std::string_view plain) const {
    return Measurer().Width(plain, m_FontSize, m_FontStyle == FontStyle::Bold);
}

float Text::PreferredWidth() const {
    // With wrapping off the zero width does not matter, and the constant size means this slot is
    // refilled only after Changed.
    return Cached(m_UnwrappedCache, {0.0f, 0.0f}, false).width;
}

float Text::PreferredHeight() const {
    return Cached(m_WrappedCache, {RectTransformUtility::LocalRect(Owner()).width, 0.0f}, true).height;
}

LayoutSizes Text::GetLayoutSizes(int axis, Vector2 currentSize) const {
    if (axis == 0) return {0.0f, PreferredWidth(), -1.0f};
    // Shares its slot with PreferredHeight; asking both with different widths lays the text out
    // again each time.
    return {0.0f, Cached(m_WrappedCache, {currentSize.x, 0.0f}, true).height, -1.0f};
}

void Text::PopulateDrawList(DrawList& list, const UiDrawContext& context) {
    if (m_Runs.empty()) return;
    const TextLayoutResult& layout = LayoutIn(context.rect.Size());
    detail::FontMeasurer measurer = Measurer();
    // The fallback to 1 also keeps the divisions by scale below valid.
    float scale = context.scaleFactor > 0.0f ? context.scaleFactor : 1.0f;
    const Affine2D& map = context.toScreen;
    // Unrotated, unscaled text maps texels 1:1 onto whole pixels, which keeps small sizes crisp.
    bool pixelExact =
        map.IsAxisAligned() && std::fabs(map.a - scale) < 1e-4f && std::fabs(map.d - scale) < 1e-4f;
    for (const TextLine& line : layout.lines) {
        for (const PlacedSegment& segment : line.segments) {
            const Font* face = measurer.Face(segment.bold);
            if (face == nullptr || Blank(segment.text)) continue;
            // Size 14 at scale 1.5 gives 21 pixels; size 1 at scale 0.3 rounds to 0 and is raised
            // to 1.
            int pixelSize =
                std::max(1, static_cast<int>(std::lround(static_cast<float>(segment.size) * scale)));
            auto texture = face->Rasterize(segment.text, pixelSize);
            if (!texture) continue;
            engine::Color color = Color();
            // A run's colour replaces the component's, but the alphas multiply: 0.5 and 0.5 draw
            // at 0.25.
            if (segment.style.color) color = segment.style.color->WithAlpha(segment.style.color->a * color.a);
            float left = context.rect.x + line.x + segment.x;
            // Segments share the line's baseline. With line ascent 20 and segment ascent 12, the
            // smaller text starts 8 units below the line's top.
            float top = context.rect.YMax() - (line.top + line.ascent - segment.ascent);
            float width = static_cast<float>(texture->Width());
            float height = static_cast<float>(texture->Height());
            if (pixelExact) {
                Vector2 corner = map.Apply({left, top});
                corner = {std::round(corner.x), std::round(corner.y)};
                const Vector2 corners[4] = {{corner.x, corner.y - height},
                                            {corner.x + width, corner.y - height},
                                            {corner.x + width, corner.y},
                                            corner};
                // This path bypasses UiDrawContext::AddQuad, so it has to apply the tint and clip
                // itself.
                list.AddQuad(texture, corners, {0.0f, 0.0f, 1.0f, 1.0f}, context.Tint(color), context.clip);
            } else {
                // Texture pixels go back to UI units: 30 pixels at scale 1.5 are 20 units. The
                // rectangle's y is its bottom edge, hence top minus height.
                Rect quad{left, top - height / scale, width / scale, height / scale};
                context.AddQuad(list, texture, quad, {0.0f, 0.0f, 1.0f, 1.0f}, color);
            }
        }
    }
}

}  // namespace engine
