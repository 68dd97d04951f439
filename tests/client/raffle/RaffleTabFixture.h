/*
 * Gives the raffle tests a main page, four sample raffles and a scripted server. The server's
 * handler takes replies from a queue in the order they were added, whatever path was posted to,
 * and can be held back to observe the client while it waits. Tests fill RaffleData, open the main
 * page or the raffle tab, queue replies and then step frames. Waiting is measured in real time,
 * because the server answers in real time while the frames are stepped by the test.
 */
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>
#include <vector>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/net/ServerManager.h"
#include "client/net/SyncTime.h"
#include "client/raffle/RaffleData.h"
#include "client/raffle/UIRaffle.h"
#include "client/raffle/UIRaffleCell.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/client/net/GameServerFixture.h"

namespace tindra::testing {

/// The main page from its real template with the four raffles the reference server runs, against a
/// loopback server that answers from a queue (an empty queue answers HTTP 500). `Hold` keeps answers
/// back until `Release`, to see what the client sends while it waits.
class RaffleTabTest : public GameServerFixture {
protected:
    RaffleTabTest() {
        // The component types have to be registered before the page is built from its template.
        RegisterGameComponents(engine::ComponentRegistry::Global());
        Answer([this](const ReceivedPost&) {
            std::unique_lock lock(m_Mutex);
            // The wait gives up the mutex while it blocks, so Queue and Release can still take it.
            // The queue is looked at only after the gate opens, which lets replies be added during
            // a hold.
            m_Gate.wait(lock, [this] { return !m_Hold; });
            if (m_Answers.empty()) return ServerReply{500, ""};
            ServerReply reply = m_Answers.front();
            m_Answers.pop_front();
            return reply;
        });
    }
    // Opens the gate at teardown, since a handler still waiting there would otherwise never
    // return.
    ~RaffleTabTest() override { Release(); }

    // Configs and tickers line up by index. The intervals are in hours: 1, 24, 168 and 720. Hourly
    // and Monthly start without tickets, Daily with 3 and Weekly with 12. Callers often overwrite
    // ticker_list[0] to bring the hourly draw close.
    static RaffleInfo FourRaffles(int64_t now) {
        RaffleInfo info;
        info.config = {{1, "Hourly", 1, 1, 50, 10, 10},
                       {2, "Daily", 10, 24, 200, 20, 50},
                       {3, "Weekly", 50, 168, 500, 50, 100},
                       {4, "Monthly", 500, 720, 1000, 50, 200}};
        info.ticker_list = {{1, 0, 0, static_cast<int32_t>(now + 1800)},
                            {2, 3, 1, static_cast<int32_t>(now + 26 * 3600 + 1800)},
                            {3, 12, 1, static_cast<int32_t>(now + 93784)},
                            {4, 0, 0, static_cast<int32_t>(now + 20 * 86400)}};
        info.free_wheel_config = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        return info;
    }
    static int64_t Now() { return ServerManager::ServerTime().NowStamp(); }

    // No wakeup is needed here: the handler waits for the hold to end, not for a reply to arrive.
    void Queue(std::vector<ServerReply> answers) {
        std::lock_guard lock(m_Mutex);
        for (auto& answer : answers) m_Answers.push_back(std::move(answer));
    }
    void Hold() {
        std::lock_guard lock(m_Mutex);
        m_Hold = true;
    }
    // The inner scope frees the mutex before the notification, so a woken handler does not
    // immediately block on it again.
    void Release() {
        {
            std::lock_guard lock(m_Mutex);
            m_Hold = false;
        }
        m_Gate.notify_all();
    }
    // Counts posts as they arrive, so a request whose answer is being held is already included.
    // The path must match exactly.
    int Posts(const std::string& path) const {
        int count = 0;
        for (const ReceivedPost& post : Received()) count += post.path == path ? 1 : 0;
        return count;
    }

    UIMainPage& OpenMain() {
        m_Page = engine::testing::RunToCompletion(host.host, UIManager::OpenUIAsync<UIMainPage>());
        // Opening the page is not enough, because input only works once it is interactable. A
        // throw reports the failure, since a function returning a reference cannot use ASSERT.
        if (!Until([&] { return m_Page.Get()->Interactable(); })) throw std::runtime_error("no main page");
        return *m_Page.Get();
    }
    UIRaffle& OpenRaffleTab() {
        UIMainPage& page = OpenMain();
        page.SwitchTo(E_MainUI::UIRaffle);
        host.Step(10);
        auto* raffle = dynamic_cast<UIRaffle*>(page.Page(E_MainUI::UIRaffle));
        if (raffle == nullptr) throw std::runtime_error("the raffle tab is not a UIRaffle");
        return *raffle;
    }
    // Finds a cell by raffle type and not by position, so tests do not depend on the order of the
    // children.
    static UIRaffleCell& Cell(UIRaffle& tab, int32_t type) {
        engine::GameObject& content = *tab.contentObject.Get();
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (auto* cell = content.Child(i).GetComponent<UIRaffleCell>();
                cell && cell->Config().type == type)
                return *cell;
        throw std::runtime_error("no cell of type " + std::to_string(type));
    }
    static std::string TextOf(const engine::Handle<engine::Text>& text) { return text.Get()->GetText(); }

    /// Steps frames with the loopback server answering in real time.
    bool Until(const std::function<bool()>& done, double realSeconds = 20) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        // The condition is tested before the deadline and before any frame, so one that already
        // holds steps nothing. The short sleep leaves the server time to answer.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            host.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Steps real frames for a while (to see that something does not happen).
    void Idle(double realSeconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (std::chrono::steady_clock::now() < end) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Empty until OpenMain or OpenRaffleTab has run; derived tests use it to switch or inspect
    // tabs.
    engine::Handle<UIMainPage> m_Page;

private:
    // Guards m_Hold and m_Answers, which the test and the server's handler both use.
    std::mutex m_Mutex;
    std::condition_variable m_Gate;
    bool m_Hold = false;
    std::deque<ServerReply> m_Answers;
};

}  // namespace tindra::testing
