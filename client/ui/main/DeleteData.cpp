/*
 * Clears the local data, posts the account deletion and reloads the splash scene once the server
 * has given an answer, whether it agreed or refused. AskAndRun leads to Run, which loops over
 * Send: an answer text ends the loop, while a failed request opens the connection tips and perhaps
 * starts another round. The token outlives the failed rounds because a retry is posted under it,
 * and it is dropped only when an answer has come.
 */
#include "client/ui/main/DeleteData.h"

#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "client/core/Utility.h"
#include "client/core/startup/GameScenes.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIConfirmPopup.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/UIToastPopup.h"
#include "client/ui/main/DeleteDataProtocol.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectGoneException.h"
#include "engine/scene/SceneManager.h"
#include "protocol/JsonRecord.h"

namespace tindra {
namespace {

constexpr const char* kDeleteApi = "/v1/test/user/delete";

struct DeleteAnswer {
    // Starts at -1 so that an answer without an integer code counts as refused, as Run takes only
    // 0 for success.
    int code = -1;
    std::string msg;
};

// The answer is read by hand: an envelope that does not parse counts as a refusal with no message.
DeleteAnswer ReadAnswer(const std::string& text) {
    DeleteAnswer answer;
    // With exceptions turned off, bad text gives a discarded value, which is not an object, so the
    // default refusal is returned. The fields are then checked one by one: {"code": 0} is a
    // success with an empty message, while {"code": "0"} stays at -1.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object()) return answer;
    if (json.contains("code") && json["code"].is_number_integer()) answer.code = json["code"].get<int>();
    if (json.contains("msg") && json["msg"].is_string()) answer.msg = json["msg"].get<std::string>();
    return answer;
}

}  // namespace

std::string DeleteData::Account() {
    return PlayerData::HasFBId() ? PlayerData::FaceBookId() : Utility::GetDeviceId();
}

engine::Task<void> DeleteData::AskAndRun() {
    const bool confirmed = co_await UIConfirmPopup::Ask(
        "Delete my data?", "Your account, balances and progress will be deleted. This cannot be undone.",
        "Delete", "Cancel");
    if (confirmed) co_await Run();
}

// The account is taken by value so that the coroutine owns its copy across the await and can move
// it into the record.
engine::Task<std::optional<std::string>> DeleteData::Send(std::string account) {
    std::string api = kDeleteApi;
    nlohmann::ordered_json record = protocol::ToJson(DeleteDataRequest{std::move(account)});
    std::optional<std::string> answer;
    try {
        answer = co_await ServerManager::PostDataAsync(std::move(api), std::move(record), true);
    } catch (const engine::ObjectGoneException&) {
        // Passed on so that a vanished object ends Run as well, instead of being logged as a
        // failed request and leading to the connection tips.
        throw;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("Delete data: the request failed: ") + error.what());
    }
    co_return answer;
}

engine::Task<void> DeleteData::Run() {
    // Read before the local store is cleared, so the clearing cannot change which id is sent. Each
    // retry reuses this copy.
    const std::string account = Account();
    LocalStorage::DeleteAllButToken();
    while (true) {
        std::optional<std::string> text = co_await Send(account);
        if (text.has_value()) {
            const DeleteAnswer answer = ReadAnswer(*text);
            // Done before the code is looked at, so the token goes after a refusal too, and before
            // the scene starts the game over.
            ServerManager::ClearToken();
            if (answer.code != 0) {
                std::optional<std::string> title = std::string(kFailedTitle);
                std::optional<std::string> message = answer.msg;
                engine::Handle<UIToastPopup> alert =
                    co_await UIToastPopup::AlertShow(title, message, "OK", {});
                // Waits so that the player can read the refusal before the scene changes. If the
                // popup is already gone, the scene loads at once.
                if (UIToastPopup* shown = alert.Get()) co_await shown->WaitForClose();
            }
            engine::SceneManager::LoadScene(std::string(kSplashScene));
            co_return;
        }
        // Shared with the popup's callback, so the flag stays valid however long the popup keeps
        // that callback. A new one is made each round, so an earlier Retry cannot count twice.
        auto retry = std::make_shared<bool>(false);
        std::function<void()> onRetry = [retry] { *retry = true; };
        engine::Handle<UITipsPopup> tips = co_await UITipsPopup::Show(E_UITipsPopupType::NetWork, onRetry);
        if (UITipsPopup* shown = tips.Get()) co_await shown->WaitForClose();
        // Checked only after the popup has closed. If no popup came up, the flag is still false
        // and the run ends here too.
        if (!*retry) co_return;
    }
}

}  // namespace tindra
