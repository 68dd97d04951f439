/*
 * Breaks styled runs into lines and places them in a box, relying on the measurer for all text
 * metrics. Tokenize cuts the runs into words, stretches of spaces and newlines; Shaper::BreakLines
 * feeds these into a line under construction and yields each line as a list of pieces. LayoutText
 * then measures the pieces, stacks the lines from the top and cuts those that do not fit.
 * Alignment comes last because it needs the final text height.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/detail/Utf8.h"

namespace engine {

namespace {
// Characters in one style; a word with a style change inside holds several pieces.
struct Piece {
    std::string text;
    TextStyle style;
};

// Neighbouring characters of one kind, even across runs: "ab" with only the b bold is one Word of
// two pieces, so a style change is no place to wrap. A Newline has no pieces.
struct Token {
    enum class Kind { Word, Space, Newline } kind;
    std::vector<Piece> pieces;
};

// Builds the lines of one text, carrying its state from token to token. It keeps references to the
// settings and measurer, which must outlive it.
class Shaper {
public:
    Shaper(const TextLayoutSettings& settings, const ITextMeasurer& measurer)
        : m_Settings(settings), m_Measurer(measurer) {}

    int SizeOf(const TextStyle& style) const { return style.size.value_or(m_Settings.fontSize); }
    // Bold on the whole text cannot be switched off by a run.
    bool BoldOf(const TextStyle& style) const { return m_Settings.bold || style.bold; }
    float WidthOf(const Piece& piece) const {
        return m_Measurer.Width(piece.text, SizeOf(piece.style), BoldOf(piece.style));
    }
    float WidthOf(const std::vector<Piece>& pieces) const {
        float width = 0.0f;
        for (const Piece& piece : pieces) width += WidthOf(piece);
        return width;
    }

    std::vector<std::vector<Piece>> BreakLines(const std::vector<Token>& tokens) {
        for (const Token& token : tokens) {
            switch (token.kind) {
                case Token::Kind::Newline:
                    FinishLine(false);
                    break;
                case Token::Kind::Space:
                    // Held back until the next word shows whether they stay on this line, so
                    // spaces after a line's last word add no width.
                    Append(m_PendingSpace, token.pieces);
                    break;
                case Token::Kind::Word:
                    PlaceWord(token.pieces);
                    break;
            }
        }
        // Closes the last line, so empty text still gives one empty line and "a\n" gives two
        // lines.
        FinishLine(false);
        return std::move(m_Lines);
    }

private:
    static void Append(std::vector<Piece>& into, const std::vector<Piece>& pieces) {
        for (const Piece& piece : pieces) {
            if (!into.empty() && into.back().style == piece.style) {
                into.back().text += piece.text;
            } else {
                into.push_back(piece);
            }
        }
    }

    // Places a word on the current line or a new one. At width 100, with 60 used, a space of 5 and
    // a word of 40 make 105: the line wraps and the space is dropped.
    void PlaceWord(const std::vector<Piece>& word) {
        float wordWidth = WidthOf(word);
        // Spaces before a wrapped line's first word vanish; a paragraph keeps its leading spaces.
        bool keepSpace = m_HasWord || !m_Wrapped;
        float spaceWidth = keepSpace ? WidthOf(m_PendingSpace) : 0.0f;
        // Without the m_HasWord test, an overlong first word would leave an empty line above it.
        if (m_Settings.wrap && m_HasWord && m_Width + spaceWidth + wordWidth > m_Settings.width) {
            FinishLine(true);
            spaceWidth = 0.0f;
            keepSpace = false;
        }
        if (keepSpace) {
            Append(m_Line, m_PendingSpace);
            m_Width += spaceWidth;
        }
        m_PendingSpace.clear();
        // Checked again because the word may be too wide even for a fresh line.
        if (m_Settings.wrap && m_Width + wordWidth > m_Settings.width) {
            BreakWord(word);
        } else {
            Append(m_Line, word);
            m_Width += wordWidth;
        }
        m_HasWord = true;
    }

    // A word wider than the line is cut between characters, at least one per line.
    void BreakWord(const std::vector<Piece>& word) {
        for (const Piece& piece : word) {
            std::size_t start = 0;
            while (start < piece.text.size()) {
                std::size_t end = start;
                float fitted = 0.0f;
                while (end < piece.text.size()) {
                    // Steps by whole UTF-8 characters, so a cut does not land inside one.
                    std::size_t next = detail::Utf8Next(piece.text, end);
                    // Measures the whole stretch from start each time, so the fit is judged on the
                    // string that will be placed, not on a sum of single characters.
                    float width = WidthOf(Piece{piece.text.substr(start, next - start), piece.style});
                    // The first character on an empty line is taken even if it is too wide;
                    // otherwise the outer loop would never advance.
                    if (m_Width + width > m_Settings.width && (end > start || m_HasWord || !m_Line.empty()))
                        break;
                    end = next;
                    fitted = width;
                }
                // Nothing fitted beside what the line already holds; retry from the same character
                // on an empty line.
                if (end == start) {
                    FinishLine(true);
                    continue;
                }
                Append(m_Line, {Piece{piece.text.substr(start, end - start), piece.style}});
                m_Width += fitted;
                m_HasWord = true;
                start = end;
                // The line with the word's end stays open so that following text can join it.
                if (start < piece.text.size()) FinishLine(true);
            }
        }
    }

    void FinishLine(bool wrapped) {
        if (!wrapped && !m_HasWord) Append(m_Line, m_PendingSpace);  // a line of only spaces keeps them
        m_Lines.push_back(std::move(m_Line));
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before reuse.
        m_Line.clear();
        m_PendingSpace.clear();
        m_Width = 0.0f;
        m_HasWord = false;
        m_Wrapped = wrapped;
    }

    const TextLayoutSettings& m_Settings;
    const ITextMeasurer& m_Measurer;
    std::vector<std::vector<Piece>> m_Lines;
    std::vector<Piece> m_Line;
    std::vector<Piece> m_PendingSpace;
    // Width of what is in m_Line; pending spaces are not counted.
    float m_Width = 0.0f;
    bool m_HasWord = false;
    // Whether the current line began by wrapping, not at the text's start or after '\n'; decides
    // if leading spaces are kept.
    bool m_Wrapped = false;
};

// Works byte by byte, which suits UTF-8 because no multi-byte character contains a space or '\n'
// byte. Tabs count as word characters.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        for (char c : run.text) {
            Token::Kind kind = c == '\n'  ? Token::Kind::Newline
                               : c == ' ' ? Token::Kind::Space
                                          : Token::Kind::Word;
            // Each '\n' gets its own token, so two in a row produce an empty line.
            if (kind == Token::Kind::Newline || tokens.empty() || tokens.back().kind != kind) {
                tokens.push_back({kind, {}});
                if (kind == Token::Kind::Newline) continue;
            }
            auto& pieces = tokens.back().pieces;
            if (pieces.empty() || pieces.back().style != run.style) pieces.push_back({{}, run.style});
            pieces.back().text.push_back(c);
        }
    }
    return tokens;
}
}  // namespace

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                            const ITextMeasurer& measurer) {
    Shaper shaper(settings, measurer);
    auto brokenLines = shaper.BreakLines(Tokenize(runs));

    TextLayoutResult result;
    float top = 0.0f;
    for (auto& pieces : brokenLines) {
        TextLine line;
        float lineHeight = 0.0f;
        for (Piece& piece : pieces) {
            PlacedSegment segment;
            segment.size = shaper.SizeOf(piece.style);
            segment.bold = shaper.BoldOf(piece.style);
            segment.width = measurer.Width(piece.text, segment.size, segment.bold);
            segment.ascent = measurer.Ascent(segment.size, segment.bold);
            segment.x = line.width;
            segment.style = piece.style;
            // Moved only after the width was measured from it.
            segment.text = std::move(piece.text);
            line.width += segment.width;
            line.ascent = std::max(line.ascent, segment.ascent);
            lineHeight = std::max(lineHeight, measurer.LineHeight(segment.size, segment.bold));
            line.segments.push_back(std::move(segment));
        }
        // A blank line takes the height of the base font instead of collapsing to zero.
        if (line.segments.empty()) {
            lineHeight = measurer.LineHeight(settings.fontSize, settings.bold);
            line.ascent = measurer.Ascent(settings.fontSize, settings.bold);
        }
        line.height = lineHeight * settings.lineSpacing;
        // Past the box's bottom the rest is cut, but the first line always shows.
        if (settings.truncate && !result.lines.empty() && top + line.height > settings.height + 0.01f) break;
        line.top = top;
        top += line.height;
        result.width = std::max(result.width, line.width);
        result.lines.push_back(std::move(line));
    }
    result.height = top;
    // Text 40 high in a box of 100 moves down 30 when centred vertically. Text taller than the box
    // gives a negative offset and spills over the top as well.
    float offsetY = (settings.height - result.height) * FractionFromTop(settings.alignment);
    for (TextLine& line : result.lines) {
        line.top += offsetY;
        line.x = (settings.width - line.width) * HorizontalFraction(settings.alignment);
    }
    return result;
}

}  // namespace engine
