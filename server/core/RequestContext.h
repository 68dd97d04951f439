#pragma once

#include <cstdint>
#include <string_view>

#include "server/core/storage/Transaction.h"

namespace tindra::server {

class ServerRandom;

/// What a handler works with during one request. Lives on the worker's stack for the handler call only:
/// keep nothing from it (the transaction ends when the handler returns).
struct RequestContext {
    Transaction& tx;               // the request's transaction; committed only when the answer's code is 0
    ServerRandom& random;          // game outcomes; draw inside the handler so seeded runs repeat
    std::int64_t now = 0;          // the server clock when the request arrived, Unix seconds
    std::int64_t accountId = 0;    // the token's account; 0 on an endpoint that takes no token
    std::int32_t versionCode = 0;  // the client's "version_code" field, 0 when absent or not a number
    std::int32_t testGroup = 0;    // the client's "test" field, 0 when absent or not a number
    std::string_view path;         // the endpoint's path, e.g. "/v1/info"
};

}  // namespace tindra::server
