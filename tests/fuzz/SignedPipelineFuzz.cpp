// The whole signed pipeline in-process, as a logged-in client reaches it: every endpoint with any
// fields, signed with the salt and a valid token. Whatever is asked, every answer is a readable
// envelope (or a plain 400 for a broken form), no handler fails, and after the input each balance
// equals the sum of its ledger rows.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "client/net/LoginProtocol.h"
#include "engine/net/FormEncoder.h"
#include "protocol/JsonRecord.h"
#include "protocol/ResponseCoding.h"
#include "protocol/ServerResponse.h"
#include "protocol/Signing.h"
#include "server/ServerModules.h"
#include "server/core/FormBody.h"
#include "server/core/ModuleHost.h"
#include "server/core/RequestPipeline.h"
#include "server/core/storage/SqliteStorage.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/server/support/LedgerCheck.h"

namespace tindra::server {
namespace {

constexpr std::string_view kSalt = "fuzzsaltfuzzsaltfuzzsaltfuzzsalt";
// A Monday 10:00 UTC, away from the daily and weekly boundaries.
constexpr std::int64_t kStartTime = 1741600800;

// The record's fields as the client writes them, before the signing fields.
protocol::FormFields FieldsOfRecord(const nlohmann::ordered_json& record) {
    protocol::FormFields fields = protocol::CreateForm(record, "");
    fields.pop_back();  // the digest, added again once the form is complete
    return fields;
}

// The parts of a GameServer that answer signed requests, without its listeners; a fresh store each time.
class InProcessServer {
public:
    InProcessServer() : m_Log(LogInto(m_Errors)), m_Random(7), m_Host(Options(), m_Clock, m_Random, m_Log) {
        m_Clock.SetOffset(0);
        m_Clock.SetOffset(kStartTime - m_Clock.Now());
        AddServerModules(m_Host);
        m_Storage = std::make_unique<SqliteStorage>(":memory:");
        m_Host.Migrations().ApplyAll(*m_Storage);
        m_Pipeline = std::make_unique<RequestPipeline>(*m_Storage, m_Clock, m_Random, m_Log,
                                                       m_Host.Endpoints().Verifier(), std::string(kSalt));
    }

    IStorage& Storage() { return *m_Storage; }
    const std::vector<std::string>& Errors() const { return m_Errors; }

    // Posts `fields` signed as the client signs: t, token, version_code and test added, digest last.
    HttpReply Post(const Endpoint& endpoint, protocol::FormFields fields) {
        fields.emplace_back("t", std::to_string(m_Clock.Now()));
        if (!m_Token.empty()) fields.emplace_back("token", m_Token);
        fields.emplace_back("version_code", "1");
        fields.emplace_back("test", "0");
        fields.emplace_back("digest", protocol::DigestOfForm(fields, kSalt));
        return m_Pipeline->Handle(endpoint, engine::EncodeForm(fields));
    }
    HttpReply PostRaw(const Endpoint& endpoint, std::string_view body) {
        return m_Pipeline->Handle(endpoint, body);
    }

    const Endpoint* Find(std::string_view path) { return m_Host.Endpoints().Find(path); }

    void LogIn() {
        LoginProtocol::LoginRequest request{"fuzz-device", 0, "fuzz-device", "Fuzzer", "0"};
        HttpReply reply = Post(*Find("/v1/user/login"), FieldsOfRecord(protocol::ToJson(request)));
        auto answer = protocol::FromJsonText<protocol::ServerResponse<LoginProtocol::LoginResponse>>(
            protocol::DncodeServerResponse(reply.body));
        FUZZ_CHECK(answer.code == 0 && !answer.data.token.empty(), "the login failed: " + answer.msg);
        m_Token = answer.data.token;
    }

private:
    static const GameServerOptions& Options() {
        static const GameServerOptions options = [] {
            GameServerOptions made;
            made.salt = kSalt;
            made.seed = 7;
            made.allowTestEndpoints = true;
            return made;
        }();
        return options;
    }
    static LogSink LogInto(std::vector<std::string>& errors) {
        return [&errors](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        };
    }

    std::vector<std::string> m_Errors;
    ServerClock m_Clock;
    ServerLog m_Log;
    ServerRandom m_Random;
    ModuleHost m_Host;
    std::unique_ptr<IStorage> m_Storage;
    std::unique_ptr<RequestPipeline> m_Pipeline;
    std::string m_Token;
};

// The form of a request line's text: a JSON object's fields as the client writes them, else the text
// read as a form; nothing when it is neither.
std::optional<protocol::FormFields> FieldsOf(std::string_view text) {
    try {
        auto json = protocol::ParseJsonText(text);
        if (json.is_object()) return FieldsOfRecord(json);
    } catch (const protocol::ProtocolError&) {
    }
    auto form = ParseFormBody(text);
    if (auto* fields = std::get_if<protocol::FormFields>(&form)) return *fields;
    return std::nullopt;
}

void ExpectReadable(const HttpReply& reply, std::string_view line) {
    if (reply.status == 400) return;  // a form the reader refused, said in plain text
    FUZZ_CHECK(reply.status == 200, "HTTP " + std::to_string(reply.status) + " for " + std::string(line));
    try {
        (void)protocol::FromJsonText<protocol::ServerResponse<protocol::EmptyResponse>>(
            protocol::DncodeServerResponse(reply.body));
    } catch (const protocol::ProtocolError& error) {
        FUZZ_CHECK(false, std::string("an unreadable answer: ") + error.what() + " for " + std::string(line));
    }
}

}  // namespace
}  // namespace tindra::server

// One request per line: "PATH TEXT", where TEXT is a JSON object of the record's fields or form text;
// text that is neither goes as the raw body, unsigned.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tindra::server;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    InProcessServer server;
    server.LogIn();
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
        const std::size_t space = line.find(' ');
        const Endpoint* endpoint = server.Find(line.substr(0, space));
        if (endpoint == nullptr) continue;
        const std::string_view text =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        auto fields = FieldsOf(text);
        ExpectReadable(fields ? server.Post(*endpoint, std::move(*fields)) : server.PostRaw(*endpoint, text),
                       line);
        FUZZ_CHECK(server.Errors().empty(),
                   "a handler failed: " + server.Errors().front() + " after " + std::string(line));
        const auto differences = tindra::server::testing::BalancesDifferingFromLedger(server.Storage());
        FUZZ_CHECK(differences.empty(), "a balance differs from its ledger: " + differences.front() +
                                            " after " + std::string(line));
    }
    return 0;
}
