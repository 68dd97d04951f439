/*
 * Forwards clipboard text to one backend shared by the whole process, which starts as an in-memory
 * store and can be swapped at run time.
 */
#include "engine/platform/Clipboard.h"

namespace engine {
namespace {

class MemoryClipboard final : public IClipboardBackend {
public:
    void SetText(std::string_view text) override { m_Text = text; }
    std::string GetText() override { return m_Text; }

private:
    std::string m_Text;
};

std::unique_ptr<IClipboardBackend>& Backend() {
    static std::unique_ptr<IClipboardBackend> backend = std::make_unique<MemoryClipboard>();
    return backend;
}

}  // namespace

void Clipboard::SetText(std::string_view text) {
    Backend()->SetText(text);
}

std::string Clipboard::GetText() {
    return Backend()->GetText();
}

void Clipboard::SetBackend(std::unique_ptr<IClipboardBackend> backend) {
    // The old backend is destroyed here and its text is not carried over.
    Backend() = backend ? std::move(backend) : std::make_unique<MemoryClipboard>();
}

}  // namespace engine
