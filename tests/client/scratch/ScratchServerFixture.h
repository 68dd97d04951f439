#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "client/scratch/ScratchProtocol.h"
#include "engine/assets/Addressables.h"
#include "engine/core/Subscription.h"
#include "tests/client/net/GameServerFixture.h"
#include "tests/client/rewards/RewardPopupFixture.h"

namespace tindra::testing {

/// One scratch request as the server received it.
struct ScratchPost {
    int action = -1;
    int is_rv = -1;
};

/// A headless game with the main page, the repository's assets and configuration, and a game server on
/// loopback whose /v1/scratch/action answers from a script. Records what the controller raises.
class ScratchServerFixture : public RewardPopupFixture {
protected:
    static constexpr std::int32_t kServerTime = 1'935'889'321;  // 2031-05-07 03:02:01 UTC
    static constexpr std::int32_t kMidnight = 1'935'964'800;    // the next server midnight

    ScratchServerFixture();
    ~ScratchServerFixture() override;

    /// The script: an envelope body for each request (called on the server's thread).
    using Replies = std::function<ServerReply(const ScratchPost&, int index)>;
    void Script(Replies script);
    std::vector<ScratchPost> Posts() const;
    /// Pumps frames until `n` scratch requests have arrived.
    bool WaitForPosts(std::size_t n);

    /// An answer: `count` cards left, `cards` cards dealt paying `cash` and `coins` each.
    static ScratchProtocol::ScratchResponse Answer(int count, int cards, float cash = 0, int coins = 0);
    static ServerReply Ok(const ScratchProtocol::ScratchResponse& response);

    /// Points the client at `url` (".../v"), or back at the loopback server when empty.
    void UseServer(std::string url = "");

    /// Raises what the cover and the cells raise once the card on screen is built.
    static void BuildCard();
    /// How often each of the controller's events was raised.
    int Raised(const std::string& name) const;

    std::unique_ptr<engine::Addressables> addressables;

private:
    // Shared with the server's handler, which may still run while the fixture goes (the server is the
    // base's and stops after these members).
    struct ServerState {
        std::mutex mutex;
        Replies script;
        std::vector<ScratchPost> posts;
    };
    std::shared_ptr<ServerState> m_State = std::make_shared<ServerState>();
    std::vector<std::string> m_Events;
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace tindra::testing
