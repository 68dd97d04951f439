#pragma once

#include <string>

#include "protocol/JsonRecord.h"

// Wire record of the test account deletion. Shared with the server.

namespace tindra {

/// Deletes the server's data of an account: the Facebook id when one is stored, else the device id.
struct DeleteDataRequest {
    std::string account;
    bool operator==(const DeleteDataRequest&) const = default;
};
TINDRA_JSON_RECORD(DeleteDataRequest, account);

}  // namespace tindra
