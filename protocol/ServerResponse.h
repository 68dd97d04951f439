#pragma once

#include <cstdint>
#include <string>

#include "protocol/JsonRecord.h"

namespace protocol {

/// Answer code of success.
inline constexpr int32_t kCodeOk = 0;
/// Answer code of a rejected access token: the client asks the player to log in again.
inline constexpr int32_t kCodeTokenInvalid = 1000;
/// Answer code of a request whose `t` is too far from the server's clock; nothing ran, and the
/// answer's `t` is the server's clock.
inline constexpr int32_t kCodeStaleTime = 1011;

/// Payload of answers whose data nobody reads; any object reads into it.
struct EmptyResponse {};
TINDRA_JSON_RECORD(EmptyResponse);

/// The envelope of every signed answer. `code` is kCodeOk, kCodeTokenInvalid or a code of the feature;
/// `t` is the server's clock in Unix seconds; `msg` a server message; `data` the endpoint's record.
/// Read from an answer that lacks a key, that key's field keeps its default.
template <typename T>
struct ServerResponse {
    int32_t code = 0;
    int64_t t = 0;
    std::string msg;
    T data{};
    TINDRA_JSON_RECORD_IN_CLASS(ServerResponse, code, t, msg, data);
};

}  // namespace protocol
