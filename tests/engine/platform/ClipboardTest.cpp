/*
 * Checks that clipboard calls go to the installed backend, or to text held in memory when there is
 * none, using a backend whose fixed read answer cannot be confused with remembered text.
 */
#include <gtest/gtest.h>
#include <vector>

#include "engine/platform/Clipboard.h"

namespace engine {
namespace {

class RecordingBackend final : public IClipboardBackend {
public:
    explicit RecordingBackend(std::vector<std::string>& log) : m_Log(log) {}
    void SetText(std::string_view text) override { m_Log.emplace_back(text); }
    std::string GetText() override { return "from system"; }

private:
    std::vector<std::string>& m_Log;
};

TEST(Clipboard, KeepsTextInMemoryUntilABackendIsInstalled) {
    Clipboard::SetText("INVITE-42 ✓");
    EXPECT_EQ(Clipboard::GetText(), "INVITE-42 ✓");

    std::vector<std::string> written;
    Clipboard::SetBackend(std::make_unique<RecordingBackend>(written));
    Clipboard::SetText("claim code");
    EXPECT_EQ(written, std::vector<std::string>{"claim code"});
    EXPECT_EQ(Clipboard::GetText(), "from system");

    // Without a backend the memory text is empty again: neither the earlier invite code nor the
    // text written through the backend comes back.
    Clipboard::SetBackend(nullptr);
    EXPECT_EQ(Clipboard::GetText(), "");
}

}  // namespace
}  // namespace engine
