/*
 * Opens two ordinary popups, a tips popup and a toast together, presses the back key and checks
 * which of them survive. The fixture points the process-wide resource root at a temp folder
 * holding copies of the needed game files and one made-up popup template, and its destructor
 * clears the root again. The test then clicks the tips popup away so that the queued toast can
 * open and meet the back key itself.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/ui/RegisterView.h"
#include "client/ui/UIBasePopup.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/UIToastPopup.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/input/InputEvent.h"
#include "tests/client/ui/PopupFrames.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace tindra {

/// A popup with the default back-key handling, beside the tips and toast popups.
class OrdinaryPopup : public UIBasePopup {};

namespace {

using engine::testing::RunToCompletion;
using engine::testing::TestHost;

using testing::kOpeningFrames;

/// A resource folder with the game's tips and toast templates and UI atlas, plus an ordinary popup
/// (not queued, several copies allowed) so all of them can be open at once.
class TipsBackKeyTest : public ::testing::Test {
protected:
    TipsBackKeyTest() {
        namespace fs = std::filesystem;
        // Read before SetRoot below replaces it, because the files are copied out of the current
        // root.
        const fs::path game = engine::Resources::Root();
        fs::create_directories(m_Root / "Prefabs/UI");
        fs::create_directories(m_Root / "Textures/_Atlas");
        for (const char* file : {"Prefabs/UI/UITipsPopup.json", "Prefabs/UI/UIToastPopup.json",
                                 "Textures/_Atlas/UI.png", "Textures/_Atlas/UI.atlas.json"}) {
            fs::copy_file(game / file, m_Root / file);
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything can load it.
        std::ofstream(m_Root / "Prefabs/UI/OrdinaryPopup.json") << R"({
            "name": "OrdinaryPopup",
            "components": [{ "type": "OrdinaryPopup", "main": "", "m_QuenePopup": false, "m_Singleton": false }]
        })";
        engine::Resources::SetRoot(m_Root.Path());

        auto& registry = engine::ComponentRegistry::Global();
        RegisterGameComponents(registry);
        RegisterView<OrdinaryPopup>(registry);
    }
    // The body runs before the members are destroyed, so the root stops pointing at the temp
    // folder while that folder still exists.
    ~TipsBackKeyTest() override { engine::Resources::SetRoot({}); }

    engine::testing::TempFolder m_Root;
    TestHost host;
};

TEST_F(TipsBackKeyTest, TheBackKeyClosesOrdinaryPopupsButNeitherTheTipsPopupNorTheToast) {
    engine::Handle<OrdinaryPopup> first = RunToCompletion(host.host, UIBase::OpenUIAsync<OrdinaryPopup>());
    engine::Handle<OrdinaryPopup> second = RunToCompletion(host.host, UIBase::OpenUIAsync<OrdinaryPopup>());
    engine::Handle<UITipsPopup> tips =
        RunToCompletion(host.host, UITipsPopup::Show(E_UITipsPopupType::NetWork));
    UIToastPopup::Show("Saved");  // queued behind the tips popup
    host.Step(kOpeningFrames);
    ASSERT_NE(first.Get(), nullptr);
    ASSERT_NE(second.Get(), nullptr);

    host.PressKey(engine::KeyEvent::Key::Back);
    host.Step(2);
    // One key press has to close both copies, not just the topmost popup. The handles are read
    // again because a closed popup's handle yields null.
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(second.Get(), nullptr);
    ASSERT_NE(tips.Get(), nullptr);
    EXPECT_FALSE(tips.Get()->IsClosed());

    // Closing the tips popup by its own button frees the queue for the toast.
    host.Click("Canvas_Popup/UITipsPopup/main/actionButton");
    host.RunUntil([] { return TestHost::Find("Canvas_Popup/UIToastPopup") != nullptr; }, 20);
    ASSERT_NE(TestHost::Find("Canvas_Popup/UIToastPopup"), nullptr);
    // The toast gets its full opening time before the key press, so it does not survive just
    // because it was still growing.
    host.Step(kOpeningFrames);
    host.PressKey(engine::KeyEvent::Key::Back);
    host.Step(2);
    EXPECT_NE(TestHost::Find("Canvas_Popup/UIToastPopup"), nullptr);
}

}  // namespace
}  // namespace tindra
