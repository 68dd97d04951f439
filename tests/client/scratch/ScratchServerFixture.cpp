/*
 * Runs a scripted scratch endpoint and an event log around a headless game, so that tests choose
 * the server's answers and count what the client raises in return. A POST is parsed and stored on
 * the server's thread, answered by the current script or by Envelope(0) when there is none, and
 * read back through Posts. Set-up is ordered: the route, the server's start, the client's
 * settings, then the catalogue and the configuration loaded with it.
 */
#include "tests/client/scratch/ScratchServerFixture.h"

#include <httplib.h>

#include "client/core/GameConsts.h"
#include "client/core/Settings.h"
#include "client/scratch/ScratcherEventSystems.h"
#include "client/scratch/ScratcherResult.h"
#include "client/state/GameConfig.h"
#include "engine/platform/AppInfo.h"
#include "protocol/JsonRecord.h"

namespace tindra::testing {

namespace {

// The integer field `name` of a form body; -1 when absent.
int FormInt(const std::string& body, const std::string& name) {
    // The key is compared only where a field starts, so `rv` would not match inside `is_rv`. In
    // "action=1&is_rv=0" the search for `is_rv` moves on to offset 9 and reads 0.
    std::string key = name + "=";
    for (std::size_t at = 0; at < body.size();) {
        std::size_t end = body.find('&', at);
        if (end == std::string::npos) end = body.size();
        if (body.compare(at, key.size(), key) == 0)
            return std::atoi(body.substr(at + key.size(), end - at).c_str());
        at = end + 1;
    }
    return -1;
}

}  // namespace

ScratchServerFixture::ScratchServerFixture() {
    timeService.Routes().Post("/v/v1/scratch/action", [state = m_State](const httplib::Request& request,
                                                                        httplib::Response& response) {
        ScratchPost post{FormInt(request.body, "action"), FormInt(request.body, "is_rv")};
        Replies script;
        int index = 0;
        {
            // The index is the list's size before the push, so the first request is 0. The post is
            // stored before its answer is made, so WaitForPosts also sees a request whose reply is
            // held back. A copy of the script runs after the lock is released, so a script that
            // blocks does not stall Posts or Script.
            std::lock_guard lock(state->mutex);
            index = static_cast<int>(state->posts.size());
            state->posts.push_back(post);
            script = state->script;
        }
        ServerReply answer = script ? script(post, index) : Envelope(0);
        response.status = answer.status;
        response.set_content(answer.body, "text/plain");
    });
    SyncServerClock(kServerTime);  // starts the server: its URL is known from here
    UseServer();
    engine::AppInfo::Set(57, "1.0.57");
    addressables = std::make_unique<engine::Addressables>();
    engine::testing::RunToCompletion(game.host, GameConfig::PreloadConfigsAsync());

    using E = ScratcherEventSystems;
    auto record = [this](engine::Event<>& event, std::string name) {
        m_Subscriptions.push_back(event.Subscribe([this, name] { m_Events.push_back(name); }));
    };
    record(E::OnWillGet, "OnWillGet");
    record(E::OnScratchPrepare, "OnScratchPrepare");
    record(E::OnRvPrepare, "OnRvPrepare");
    record(E::OnLuckyBounus, "OnLuckyBounus");
    record(E::OnScratchReady, "OnScratchReady");
    record(E::OnLuckyBounusFinish, "OnLuckyBounusFinish");
    record(E::OnRVFinish, "OnRVFinish");
    record(E::OnDiscarded, "OnDiscarded");
    record(E::OnScratchOut, "OnScratchOut");
    record(E::OnEasterEgg, "OnEasterEgg");
    record(E::OnRewardRecived, "OnRewardRecived");
    // Subscribed apart from the others because this event carries a ScratcherResult, while
    // `record` takes events without arguments.
    m_Subscriptions.push_back(E::OnScratcherDataUpdateFinish.Subscribe(
        [this](const ScratcherResult&) { m_Events.push_back("OnScratcherDataUpdateFinish"); }));
}

ScratchServerFixture::~ScratchServerFixture() {
    // Drops the script with whatever it captured from the test, then the subscriptions, so the
    // last frame logs nothing into m_Events.
    Script({});
    m_Subscriptions.clear();
    // Tasks of the singletons end before the catalogue they load from.
    game.Step(1);
}

void ScratchServerFixture::UseServer(std::string url) {
    Settings settings;
    settings.dataDir = folder.Path();
    settings.serverUrl = url.empty() ? timeService.Url("/v") : url;
    settings.salt = "0123456789abcdef0123456789ABCDEF";
    GameConsts::Use(settings);
}

void ScratchServerFixture::Script(Replies script) {
    std::lock_guard lock(m_State->mutex);
    m_State->script = std::move(script);
}

std::vector<ScratchPost> ScratchServerFixture::Posts() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->posts;
}

bool ScratchServerFixture::WaitForPosts(std::size_t n) {
    // `n` is the total since the fixture was built, not a number of further requests.
    return PumpUntil([&] { return Posts().size() >= n; });
}

ScratchProtocol::ScratchResponse ScratchServerFixture::Answer(int count, int cards, float cash, int coins) {
    // Answer(10, 3, 0.05f, 20) gives a user_info of 1020, 1.55 and 10 and three equal cards, each
    // listing 20 of type 0, then 0.05 of type 1. A zero amount adds no entry, so a card without
    // prizes has an empty reward list.
    ScratchProtocol::ScratchResponse response;
    response.scratch_info.card_expired_time = kMidnight;
    response.user_info = {1000 + coins, 1.5f + cash, count};
    for (int i = 0; i < cards; ++i) {
        ScratchProtocol::CardInfo card;
        card.cover_info = {1000, 0, 3};
        card.result.cover_match_count = 1;
        card.result.coin_reward = coins;
        card.result.cash_reward = cash;
        if (coins > 0) card.result.reward_list.push_back({static_cast<float>(coins), 0});
        if (cash > 0) card.result.reward_list.push_back({cash, 1});
        response.card_list.push_back(card);
    }
    return response;
}

ServerReply ScratchServerFixture::Ok(const ScratchProtocol::ScratchResponse& response) {
    return Envelope(0, protocol::ToJson(response));
}

void ScratchServerFixture::BuildCard() {
    ScratcherEventSystems::OnRenderFinish.Raise();
    ScratcherEventSystems::OnItemUpdateFinish.Raise();
}

int ScratchServerFixture::Raised(const std::string& name) const {
    return static_cast<int>(std::count(m_Events.begin(), m_Events.end(), name));
}

}  // namespace tindra::testing
