#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "server/core/EnvelopeCodes.h"

namespace tindra::server {

/// A handler's answer: the envelope's code, message and data. Only code 0 commits the request's
/// transaction; any other code rolls it back, so a refusal never leaves a change behind.
template <class Answer>
struct Reply {
    std::int32_t code = kCodeOk;
    std::string msg;
    Answer data{};

    /// Success with `data`.
    static Reply Ok(Answer data) { return Reply{kCodeOk, {}, std::move(data)}; }
    /// A refusal; `data` for the codes whose answer carries a record (the bind conflict does).
    static Reply Refuse(std::int32_t code, std::string msg, Answer data = {}) {
        return Reply{code, std::move(msg), std::move(data)};
    }
};

/// Thrown anywhere inside a handler to answer `code` with `msg` (and empty data) and roll back, for checks
/// deep in helpers. Any other exception answers kCodeServerError and is logged.
class EndpointRefusal : public std::runtime_error {
public:
    EndpointRefusal(std::int32_t code, const std::string& msg) : std::runtime_error(msg), m_Code(code) {}
    std::int32_t Code() const { return m_Code; }

private:
    std::int32_t m_Code;
};

}  // namespace tindra::server
