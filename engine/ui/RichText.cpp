/*
 * Turns marked-up text into styled runs in one left-to-right pass. Run offers each bracketed
 * stretch to Apply, which either changes the current style state or refuses, in which case the '<'
 * goes to Append as an ordinary character. Append stamps each character with the style in force at
 * that moment, so the state must change before the following text is read.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {

namespace {
class Parser {
public:
    std::vector<TextRun> Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                // Stopping at another '<' too lets a stray one stay text: in "a < b <b>c" the
                // first search ends at the second '<', which is then tried as a tag itself.
                std::size_t close = text.find_first_of("<>", i + 1);
                if (close != std::string_view::npos && text[close] == '>' &&
                    Apply(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Append(text[i]);
            ++i;
        }
        return std::move(m_Runs);
    }

private:
    // True when `tag` (between the brackets) is a valid tag in the current state; applies it.
    bool Apply(std::string_view tag) {
        if (tag == "b") {
            ++m_Bold;
            return true;
        }
        // Each kind of tag has its own depth or stack, so closers may cross:
        // "<b><size=20></b></size>" is accepted.
        if (tag == "/b") return Pop(m_Bold);
        if (tag == "/color") return Pop(m_Colors);
        if (tag == "/size") return Pop(m_Sizes);
        if (tag.starts_with("#")) return PushColor(tag);
        if (tag.starts_with("color=")) {
            std::string_view value = tag.substr(6);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value.starts_with("#") && PushColor(value);
        }
        if (tag.starts_with("size=")) {
            std::string_view value = tag.substr(5);
            int size = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
            // The whole value must be a number from 1 to 1000, so "12px" fails because parsing
            // stops at the 'p'.
            if (error != std::errc() || end != value.data() + value.size() || size <= 0 || size > 1000)
                return false;
            m_Sizes.push_back(size);
            return true;
        }
        return false;
    }

    bool PushColor(std::string_view hex) {
        // Seven or nine characters, counting the '#'.
        if (hex.size() != 7 && hex.size() != 9) return false;
        auto color = Color::FromHex(hex);
        if (!color) return false;
        m_Colors.push_back(*color);
        return true;
    }

    static bool Pop(int& depth) {
        if (depth == 0) return false;
        --depth;
        return true;
    }
    template <typename T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    void Append(char c) {
        TextStyle style;
        style.bold = m_Bold > 0;
        if (!m_Colors.empty()) style.color = m_Colors.back();
        if (!m_Sizes.empty()) style.size = m_Sizes.back();
        // A run starts only when a character arrives in a new style, so "<b></b>" leaves none
        // behind.
        if (m_Runs.empty() || m_Runs.back().style != style) m_Runs.push_back({{}, style});
        m_Runs.back().text.push_back(c);
    }

    std::vector<TextRun> m_Runs;
    int m_Bold = 0;
    std::vector<Color> m_Colors;
    std::vector<int> m_Sizes;
};
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    return Parser().Run(text);
}

}  // namespace engine
