#include "client/ui/main/DeleteData.h"

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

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
    int code = -1;
    std::string msg;
};

// The answer is read by hand: an envelope that does not parse counts as a refusal with no message.
DeleteAnswer ReadAnswer(const std::string& text) {
    DeleteAnswer answer;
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

engine::Task<void> DeleteData::Run() {
    const std::string account = Account();
    LocalStorage::DeleteAllButToken();
    while (true) {
        std::string text;
        bool sent = false;
        try {
            text = co_await ServerManager::PostDataAsync(kDeleteApi,
                                                         protocol::ToJson(DeleteDataRequest{account}), true);
            sent = true;
        } catch (const engine::ObjectGoneException&) {
            throw;
        } catch (const std::exception& error) {
            engine::Debug::LogWarning(std::string("Delete data: the request failed: ") + error.what());
        }
        if (sent) {
            const DeleteAnswer answer = ReadAnswer(text);
            ServerManager::ClearToken();
            if (answer.code != 0) {
                engine::Handle<UIToastPopup> alert =
                    co_await UIToastPopup::AlertShow(kFailedTitle, answer.msg, "OK", {});
                if (UIToastPopup* shown = alert.Get()) co_await shown->WaitForClose();
            }
            engine::SceneManager::LoadScene(std::string(kSplashScene));
            co_return;
        }
        auto retry = std::make_shared<bool>(false);
        engine::Handle<UITipsPopup> tips =
            co_await UITipsPopup::Show(E_UITipsPopupType::NetWork, [retry] { *retry = true; });
        if (UITipsPopup* shown = tips.Get()) co_await shown->WaitForClose();
        if (!*retry) co_return;
    }
}

}  // namespace tindra
