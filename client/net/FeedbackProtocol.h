#pragma once

#include <string>

#include "protocol/JsonRecord.h"

// Wire record of the feedback exchange. Shared with the server.

namespace tindra {

/// Feedback text the player sends.
struct FeedbackRequest {
    std::string content;
    bool operator==(const FeedbackRequest&) const = default;
};
TINDRA_JSON_RECORD(FeedbackRequest, content);

}  // namespace tindra
