/*
 * Pays the two kinds of task reward. The handler picks ClaimLevel or ClaimJackpot by the request's
 * type; each checks that something is due, pays through PayReward, marks it as claimed and answers
 * with the new balance. Payment and mark belong to the same request, so a reward that was paid is
 * not found as due again.
 */
#include "server/account/Cash.h"
#include "server/core/ServerRandom.h"
#include "server/rewards/PayReward.h"
#include "server/tasks/TaskCodes.h"
#include "server/tasks/TaskEndpoints.h"
#include "server/tasks/TaskStore.h"
#include "server/tasks/TaskTable.h"

namespace tindra::server {
namespace {

using TaskRewardReply = Reply<TaskRewardResponse>;

// `amount` is cents for reward type 1 and tokens otherwise; `balance` is the one after the
// payment.
TaskRewardResponse Paid(std::int32_t index, std::int32_t rewardType, std::int64_t amount,
                        const Balance& balance) {
    TaskRewardResponse response;
    response.reward_index = index;
    response.reward_type = rewardType;
    response.reward = rewardType == 1 ? CashDollars(amount) : static_cast<float>(amount);
    response.current_coins = static_cast<std::int32_t>(balance.coins);
    response.current_cash = CashDollars(balance.cashCents);
    return response;
}

// Claims go oldest first: the request names no track, and the client claims in the order the finished
// levels reached it.
TaskRewardReply ClaimLevel(RequestContext& c) {
    std::optional<TaskLevelClaim> claim = OldestLevelClaim(c.tx, c.accountId);
    if (!claim) return TaskRewardReply::Refuse(kCodeNoLevelReward, "no level reward to claim");
    std::vector<TaskWheelSlot> wheel = TaskWheel(claim->type, claim->level);
    std::vector<double> weights;
    for (const TaskWheelSlot& slot : wheel) weights.push_back(slot.weight);
    // The index both selects the prize and tells the client where the wheel stops. It fits the
    // list the client was shown because TaskLevelReward builds that list from the same TaskWheel
    // order.
    const std::size_t index = c.random.Weighted(weights);
    const TaskWheelSlot& slot = wheel[index];
    // A slot pays one currency, so one of the two amounts is always zero.
    Balance balance = PayReward(c, slot.rewardType == 0 ? slot.amount : 0,
                                slot.rewardType == 1 ? slot.amount : 0, "task.level");
    MarkLevelClaimed(c.tx, claim->id, c.now);
    return TaskRewardReply::Ok(Paid(static_cast<std::int32_t>(index), slot.rewardType, slot.amount, balance));
}

TaskRewardReply ClaimJackpot(RequestContext& c) {
    TaskTotals totals = LoadTaskTotals(c.tx, c.accountId);
    // An account without a totals row loads as zero points and is refused here, so the row that
    // MarkJackpotClaimed updates exists by the time it is called.
    if (totals.points < JackpotPoints())
        return TaskRewardReply::Refuse(kCodeJackpotNotReached, "jackpot not reached");
    if (totals.jackpotClaimed) return TaskRewardReply::Refuse(kCodeJackpotClaimed, "jackpot already claimed");
    Balance balance = PayReward(c, kJackpotCoins, 0, "task.jackpot");
    MarkJackpotClaimed(c.tx, c.accountId);
    return TaskRewardReply::Ok(Paid(0, 0, kJackpotCoins, balance));
}

}  // namespace

void AddTaskRewardEndpoint(EndpointRegistry& endpoints) {
    endpoints.Add<TaskRewardRequest, TaskRewardResponse>(
        "/v1/task/reward", TokenRule::Required,
        [](RequestContext& c, const TaskRewardRequest& request) -> TaskRewardReply {
            // A number outside the enum matches no case and falls through to the refusal below.
            switch (static_cast<E_TaskRewardType>(request.type)) {
                case E_TaskRewardType::Level:
                    return ClaimLevel(c);
                case E_TaskRewardType::JackPot:
                    return ClaimJackpot(c);
            }
            return TaskRewardReply::Refuse(kCodeBadFields, "type must be 0 (level) or 1 (jackpot)");
        });
}

}  // namespace tindra::server
