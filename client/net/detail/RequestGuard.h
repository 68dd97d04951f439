#pragma once

#include "client/net/ServerManager.h"

namespace tindra::detail {

/// Raises ServerManager::onRequest on construction and onResponse exactly once: at Complete(), or when the
/// request's coroutine is destroyed before it completed (its scope cancelled), so a blocking overlay
/// counted for the request is always released. Main thread only.
class RequestGuard {
public:
    explicit RequestGuard(bool withBlock) : m_WithBlock(withBlock) {
        ServerManager::onRequest.Raise(withBlock);
    }
    ~RequestGuard() { Complete(); }
    RequestGuard(const RequestGuard&) = delete;
    RequestGuard& operator=(const RequestGuard&) = delete;

    /// The request completed (either way): raises onResponse unless already raised.
    void Complete() {
        if (m_Done) return;
        m_Done = true;
        ServerManager::onResponse.Raise(m_WithBlock);
    }

private:
    bool m_WithBlock;
    bool m_Done = false;
};

}  // namespace tindra::detail
