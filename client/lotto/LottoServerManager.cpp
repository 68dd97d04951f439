/*
 * Sends the lotto's two requests and turns a ticket answer into changes of LottoData. Sending and
 * applying are separate steps: the request raises the global events, and the caller then hands the
 * same answer and ticket to ApplyNumberAnswer, whose outcome tells the page where to go next.
 */
#include "client/lotto/LottoServerManager.h"

#include "client/core/GlobalEvents.h"
#include "client/lotto/LottoData.h"
#include "client/net/ServerManager.h"
#include "client/tasks/TaskProtocol.h"

namespace tindra {

engine::Task<protocol::ServerResponse<LottoNumberResponse>> LottoServerManager::LottoNumberAsync(
    std::vector<int> lottoNums) {
    LottoNumberRequest request;
    request.number.assign(lottoNums.begin(), lottoNums.end());
    auto envelope =
        co_await ServerManager::PostDataAsync<LottoNumberResponse>("/v1/lotto/number", request, true);
    // Listeners run before the answer goes back to the caller, so LottoData does not hold the new
    // ticket yet when they are called.
    GlobalEvents::OnLottoChoosed.Raise();
    if (envelope.data.task_reward && !envelope.data.task_reward->reward_list.empty())
        GlobalEvents::OnTaskFinished.Raise(E_TaskType::Lotto, *envelope.data.task_reward);
    co_return envelope;
}

engine::Task<protocol::ServerResponse<LottoWinnerResponse>> LottoServerManager::LottoWinnerAsync() {
    co_return co_await ServerManager::PostDataAsync<LottoWinnerResponse>("/v1/lotto/winner",
                                                                         LottoWinnerRequest{}, true);
}

LottoSubmitOutcome LottoServerManager::ApplyNumberAnswer(
    const protocol::ServerResponse<LottoNumberResponse>& answer, const std::vector<int>& ticket) {
    if (answer.code == kCodeIssueClosed) return LottoSubmitOutcome::Closed;
    LottoData& data = LottoData::Instance();
    if (answer.code != protocol::kCodeOk) {
        // The server always sends the open issue and the tickets it really holds.
        data.ReplaceLottoInfo(answer.data.lotto_info);
        return LottoSubmitOutcome::Refused;
    }
    // An equal draw time means the same issue, so the ticket joins those already held. A different
    // one means the held tickets belong to another issue, and the whole state is swapped instead.
    if (data.draw_time == answer.data.lotto_info.draw_time)
        data.AddSelectLottoBalls(ticket);
    else
        data.ReplaceLottoInfo(answer.data.lotto_info);
    return LottoSubmitOutcome::Accepted;
}

}  // namespace tindra
