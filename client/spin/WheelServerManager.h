#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "client/spin/WheelServerProtocol.h"
#include "engine/async/Task.h"

namespace tindra {

/// The server refused a spin (no spin of that kind left, too few tokens...): it counted no play.
class WheelSpinRefusedException : public std::runtime_error {
public:
    WheelSpinRefusedException(int32_t code, std::string msg)
        : std::runtime_error(
              std::string("spin refused, code = ").append(std::to_string(code)).append(": ").append(msg)),
          code(code),
          msg(std::move(msg)) {}
    int32_t code;
    std::string msg;
};

/// The one wheel exchange with the game server.
class WheelServerManager {
public:
    /// Asks for one spin of kind `type` (no blocking overlay) and returns the answer's data; raises
    /// OnSpinFinished(1) for an accepted spin. A refusal (non-zero code) throws WheelSpinRefusedException;
    /// channel failures propagate unchanged.
    static engine::Task<SpinWheelResponse> GetWheelSpinAwardAsync(WheelSpinType type);
};

}  // namespace tindra
