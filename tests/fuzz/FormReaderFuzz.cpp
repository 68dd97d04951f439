// The server's form reader: a body it accepts, encoded again by the client's form writer, reads back
// into the same fields; and fields the client writes read back as they were written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "client/scratch/ScratchProtocol.h"
#include "engine/net/FormEncoder.h"
#include "protocol/FormRecord.h"
#include "protocol/detail/Utf8.h"
#include "server/core/FormBody.h"
#include "tests/fuzz/support/FuzzCheck.h"

namespace {

// The form of `body`, or nothing when the reader refuses it.
const protocol::FormFields* Accepted(
    const std::variant<protocol::FormFields, tindra::server::FormBodyError>& read) {
    return std::get_if<protocol::FormFields>(&read);
}

void ExpectReadsBack(const protocol::FormFields& fields) {
    const std::string body = engine::EncodeForm(fields);
    const auto read = tindra::server::ParseFormBody(body);
    const auto* back = Accepted(read);
    FUZZ_CHECK(back != nullptr, "the reader refused what the client wrote: " + body + " (" +
                                    std::get<tindra::server::FormBodyError>(read).reason + ")");
    FUZZ_CHECK(*back == fields, "the client's form read back different: " + body);
}

// Input lines as fields: "name=value" up to the first '=' (a line without one is a name alone).
protocol::FormFields FieldsOfLines(std::string_view input) {
    protocol::FormFields fields;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
        const std::size_t equals = line.find('=');
        std::string name(line.substr(0, equals));
        std::string value(equals == std::string_view::npos ? std::string_view{} : line.substr(equals + 1));
        if (!name.empty()) fields.emplace_back(std::move(name), std::move(value));
    }
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto read = tindra::server::ParseFormBody(input);
    if (const auto* fields = Accepted(read)) {
        ExpectReadsBack(*fields);
        // Whatever the fields hold, reading a record from them never throws.
        (void)protocol::FromForm<tindra::ScratchProtocol::ScratchRequest>(*fields);
    }
    if (protocol::detail::IsUtf8(input)) ExpectReadsBack(FieldsOfLines(input));
    return 0;
}
