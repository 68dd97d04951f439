/*
 * Plays the game server on loopback, so that tests can read what the client posted and choose what
 * it gets back. A POST arrives on the server's thread, is decoded into form fields, recorded under
 * m_Mutex and answered by the handler last given to Answer. The constructor keeps a fixed order:
 * routes, server start, settings with the server's addresses, stores, and the client's own
 * initialisation last, since it talks to that server.
 */
#include "tests/client/net/GameServerFixture.h"

#include <cstdlib>

#include "client/core/GameConsts.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "client/state/TindraRemoteConfig.h"
#include "engine/net/NetworkReachability.h"
#include "engine/platform/AppInfo.h"
#include "protocol/ResponseCoding.h"
#include "tests/client/net/TimeServiceRoute.h"

namespace tindra::testing {

namespace {

// Undoes form encoding: "a%26b+c" becomes "a&b c". A % with fewer than two characters after it is
// kept as it stands.
std::string DecodeComponent(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            decoded +=
                static_cast<char>(std::strtol(std::string(text.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// Splits before decoding, so an encoded & or = inside a value cannot break a pair. Only the first
// = separates; a piece without one becomes a name with an empty value.
protocol::FormFields DecodeForm(std::string_view body) {
    protocol::FormFields fields;
    while (!body.empty()) {
        std::size_t end = body.find('&');
        std::string_view pair = body.substr(0, end);
        std::size_t equals = pair.find('=');
        fields.emplace_back(DecodeComponent(pair.substr(0, equals)),
                            equals == std::string_view::npos ? "" : DecodeComponent(pair.substr(equals + 1)));
        if (end == std::string_view::npos) break;
        body.remove_prefix(end + 1);
    }
    return fields;
}

// Gives a task without a result a value to return, so Run can pump it like any other; an error
// passes through the co_await.
engine::Task<bool> Finished(engine::Task<void> task) {
    co_await std::move(task);
    co_return true;
}

}  // namespace

std::string ReceivedPost::Field(std::string_view name) const {
    for (const auto& [key, value] : form)
        if (key == name) return value;
    return {};
}

std::vector<std::string> ReceivedPost::Names() const {
    std::vector<std::string> names;
    for (const auto& field : form) names.push_back(field.first);
    return names;
}

// The HTTP status is 200 even for a refusal, which is told by the code inside the envelope.
ServerReply Envelope(const nlohmann::ordered_json& envelope) {
    return {200, protocol::EncodeServerResponse(envelope.dump())};
}

ServerReply Envelope(int code, const nlohmann::ordered_json& data) {
    return Envelope(nlohmann::ordered_json{{"code", code}, {"t", 1935889321}, {"msg", ""}, {"data", data}});
}

GameServerFixture::GameServerFixture() {
    testing::ServeTimeService(m_Server.Routes(), kServerTime);
    // The group drops the stage segment: "/v/v1/info" is recorded as "/v1/info".
    m_Server.Routes().Post(R"(/v(/.*))",
                           [this](const httplib::Request& request, httplib::Response& response) {
                               ReceivedPost post{request.matches[1].str(), DecodeForm(request.body)};
                               std::function<ServerReply(const ReceivedPost&)> reply;
                               {
                                   // The handler is copied under the lock but called outside it,
                                   // so it may take its time or call Received without a deadlock.
                                   std::lock_guard lock(m_Mutex);
                                   m_Received.push_back(post);
                                   reply = m_Reply;
                               }
                               ServerReply answer = reply ? reply(post) : Envelope(0);
                               response.status = answer.status;
                               response.set_content(answer.body, "text/plain");
                           });
    m_Server.Start();

    Settings settings;
    settings.dataDir = folder.Path();
    settings.serverUrl = m_Server.Url("/v");
    settings.timeUrl = m_Server.Url("/v1/now");
    settings.salt = kSalt;
    GameConsts::Use(settings);
    LocalStorage::Open(folder.Path());
    engine::AppInfo::Set(kVersionCode, "1.0.57");
    TindraRemoteConfig::testType = 0;
    Run(ServerManager::Initialize());
}

GameServerFixture::~GameServerFixture() {
    // Runs before the members are destroyed, so the stores close while their temp folder still
    // exists.
    LocalStorage::Close();
    engine::NetworkReachability::SetOverride(std::nullopt);
}

void GameServerFixture::Answer(std::function<ServerReply(const ReceivedPost&)> reply) {
    std::lock_guard lock(m_Mutex);
    m_Reply = std::move(reply);
}

std::vector<ReceivedPost> GameServerFixture::Received() const {
    // Returns a copy, since the server's thread may add to the original at any time.
    std::lock_guard lock(m_Mutex);
    return m_Received;
}

void GameServerFixture::Run(engine::Task<void> task) {
    engine::testing::PumpToCompletion(host.host, Finished(std::move(task)));
}

}  // namespace tindra::testing
