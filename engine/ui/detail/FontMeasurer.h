/*
 * Answers text layout's size questions from one of two shared font faces: each query picks its
 * face through Face and leaves the measuring to Font::Measure.
 */
#pragma once

#include <memory>

#include "engine/render/Font.h"
#include "engine/ui/TextLayout.h"

namespace engine::detail {

/// Measures with a regular and a bold face (either may be null: zero sizes, nothing drawn).
class FontMeasurer final : public ITextMeasurer {
public:
    FontMeasurer(std::shared_ptr<const Font> regular, std::shared_ptr<const Font> bold)
        : m_Regular(std::move(regular)), m_Bold(std::move(bold)) {}

    // Bold falls back to the regular face, but regular text never borrows the bold one, so the
    // result can be null even with a bold face set.
    const Font* Face(bool bold) const { return bold && m_Bold ? m_Bold.get() : m_Regular.get(); }

    float Width(std::string_view utf8, int size, bool bold) const override {
        const Font* face = Face(bold);
        return face != nullptr && !utf8.empty() ? face->Measure(utf8, size).width : 0.0f;
    }
    float LineHeight(int size, bool bold) const override {
        const Font* face = Face(bold);
        // Without a face the height is the size itself, so size 20 gives 20.
        return face != nullptr ? face->Measure("Ag", size).lineHeight : static_cast<float>(size);
    }
    float Ascent(int size, bool bold) const override {
        const Font* face = Face(bold);
        return face != nullptr ? face->Measure("Ag", size).ascent : static_cast<float>(size);
    }

private:
    std::shared_ptr<const Font> m_Regular;
    std::shared_ptr<const Font> m_Bold;
};

}  // namespace engine::detail
