#pragma once

#include <functional>
#include <vector>

#include "client/net/LoginProtocol.h"
#include "server/core/RequestContext.h"

namespace tindra::server {

/// Fills a feature's part of the user information (scratch_info, wheel_info, ...) for the caller's
/// account (context.accountId). Runs inside the /v1/info transaction, which commits when the answer is
/// code 0, so a contributor may also write (create the feature's first state, apply a daily reset).
/// Throwing fails the whole request with nothing changed. Called on worker threads, concurrently.
using InfoContributor = std::function<void(RequestContext& context, LoginProtocol::InfoResponse& info)>;

/// The contributors of every feature module, run in registration order after user_info is filled; a
/// part nobody fills keeps its default. Added to at start-up, read-only while the server runs.
class InfoContributors {
public:
    void Add(InfoContributor contributor) { m_Contributors.push_back(std::move(contributor)); }

    void Fill(RequestContext& context, LoginProtocol::InfoResponse& info) const {
        for (const InfoContributor& contributor : m_Contributors) contributor(context, info);
    }

private:
    std::vector<InfoContributor> m_Contributors;
};

}  // namespace tindra::server
