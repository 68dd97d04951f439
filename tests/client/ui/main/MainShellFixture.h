#pragma once

#include <gtest/gtest.h>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/state/LocalStorage.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace tindra::testing {

/// The main page from its real template on a headless host, with the local storage in a temp folder.
class MainShellTest : public ::testing::Test {
protected:
    explicit MainShellTest(engine::RendererKind renderer = engine::RendererKind::Null)
        : host({.width = 720, .height = 1280, .renderer = renderer}) {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        LocalStorage::Open(m_Folder.Path());
    }
    ~MainShellTest() override { LocalStorage::Close(); }

    /// Opens the page; it has not started yet (its Start runs on the next frame).
    UIMainPage& Open() {
        m_Page = engine::testing::RunToCompletion(host.host, UIManager::OpenUIAsync<UIMainPage>());
        if (m_Page.Get() == nullptr) throw std::runtime_error("the main page did not open");
        return *m_Page.Get();
    }
    /// Opens the page and runs until it has started.
    UIMainPage& OpenStarted() {
        UIMainPage& page = Open();
        EXPECT_TRUE(host.RunUntil([&] { return page.Interactable(); }, 300)) << "the main page never started";
        return page;
    }
    UIMainPage& Page() { return *m_Page.Get(); }
    engine::Toggle& ToggleOf(E_MainUI type) {
        for (const MainUIToggle& entry : Page().toggles)
            if (entry.type == type && entry.toggle.Get() != nullptr) return *entry.toggle.Get();
        throw std::runtime_error("no toggle for " + UIMainPage::TabName(type));
    }

    engine::testing::TempFolder m_Folder;
    engine::testing::TestHost host;
    engine::Handle<UIMainPage> m_Page;
};

}  // namespace tindra::testing
