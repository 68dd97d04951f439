// Wire records: whatever JSON a peer sends, the record read from it writes out as text that reads back
// into the same record with no problems and writes out the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/lotto/LottoProtocol.h"
#include "client/mall/MallProtocol.h"
#include "client/net/LoginProtocol.h"
#include "client/raffle/RaffleProtocol.h"
#include "client/scratch/ScratchProtocol.h"
#include "client/tasks/TaskProtocol.h"
#include "protocol/JsonRecord.h"
#include "protocol/ServerResponse.h"
#include "tests/fuzz/support/FuzzCheck.h"

namespace {

template <class Record>
void ExpectRoundTrip(std::string_view text) {
    Record first;
    try {
        first = protocol::FromJsonText<Record>(text);
    } catch (const protocol::ProtocolError&) {
        return;  // not JSON: refused before any record is touched
    }
    const std::string written = protocol::ToJsonText(first);
    protocol::JsonProblems problems;
    const auto second = protocol::FromJsonText<Record>(written, &problems);
    FUZZ_CHECK(problems.empty(),
               "a written record reads back with problems: " + problems.front() + " in " + written);
    FUZZ_CHECK(protocol::ToJsonText(second) == written, "a written record reads back different: " + written);
}

using namespace tindra;

}  // namespace

// The first byte picks the record, the rest is the JSON text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
        case 0:
            ExpectRoundTrip<protocol::ServerResponse<LoginProtocol::InfoResponse>>(text);
            break;
        case 1:
            ExpectRoundTrip<protocol::ServerResponse<ScratchProtocol::ScratchResponse>>(text);
            break;
        case 2:
            ExpectRoundTrip<protocol::ServerResponse<LottoWinnerResponse>>(text);
            break;
        case 3:
            ExpectRoundTrip<protocol::ServerResponse<RaffleWinnerResponse>>(text);
            break;
        case 4:
            ExpectRoundTrip<protocol::ServerResponse<TaskRewardResponse>>(text);
            break;
        default:
            ExpectRoundTrip<protocol::ServerResponse<MallRedeemCashResponse>>(text);
            break;
    }
    return 0;
}
