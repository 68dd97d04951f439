/*
 * Connects the scratch cards to the server: the constructor registers the tables, the action
 * endpoint and a filler for the info answer. Actions go to ScratchActions, while the filler works
 * without the module, from the stored state and kScratchRules. Both paths bring the state up to
 * date through CurrentScratchState, so an info request and an action at the same moment see the
 * same supply.
 */
#include "server/scratch/ScratchModule.h"

#include "server/account/AccountModule.h"
#include "server/core/ModuleHost.h"

namespace tindra::server {
namespace {

void FillScratchInfo(RequestContext& c, LoginProtocol::InfoResponse& info) {
    // Advances the supply in memory, but may already delete dealt cards from the store; the save
    // below keeps the stored state in step with that, in the same transaction.
    ScratchState state = CurrentScratchState(c);
    // Only a day or a batch that began is saved, so that an info request usually writes nothing.
    if (state != LoadScratchState(c.tx, c.accountId)) SaveScratchState(c.tx, c.accountId, state);
    ScratchProtocol::ScratchInfo supply = SupplyInfo(state.supply, c.now, kScratchRules);
    // Filled by position, so the order must follow the fields of the info struct.
    info.scratch_info = {state.supply.CardsLeft(), supply.is_cd,
                         supply.cd_end_time,       EggTakenToday(state.supply, c.now) ? 1 : 0,
                         supply.card_expired_time, ScratchConfigOf(kScratchRules)};
}

}  // namespace

// ScratchActions keeps both services by reference, so they must outlive this module.
ScratchModule::ScratchModule(ModuleHost& host, AccountModule& accounts, TaskService& tasks,
                             CashTimesOffers& cashTimes)
    : m_Actions(tasks, cashTimes) {
    // The last_* columns let a resent action get its first answer again. The two reward columns
    // are null when there is no reward; held_task_reward waits for an answer that carries a card.
    // Deleting an account removes its state and cards too.
    host.Migrations().Add("scratch", 1,
                          {
                              "CREATE TABLE scratch_state ("
                              " account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,"
                              " day INTEGER NOT NULL,"
                              " used_today INTEGER NOT NULL,"
                              " batch_left INTEGER NOT NULL,"
                              " cool_down_end INTEGER NOT NULL,"
                              " egg_day INTEGER NOT NULL,"
                              " egg_left INTEGER NOT NULL,"
                              " last_action INTEGER NOT NULL,"
                              " last_action_time INTEGER NOT NULL,"
                              " last_dealt_from INTEGER NOT NULL,"
                              " last_task_reward TEXT,"
                              " held_task_reward TEXT)",
                              // Cards decided ahead, played in id order; card is the CardInfo JSON the
                              // client gets, coins and cash_cents what Finish pays.
                              "CREATE TABLE scratch_cards ("
                              " id INTEGER PRIMARY KEY,"
                              " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
                              " card TEXT NOT NULL,"
                              " coins INTEGER NOT NULL,"
                              " cash_cents INTEGER NOT NULL)",
                              "CREATE INDEX scratch_cards_by_account ON scratch_cards(account_id, id)",
                          });
    // The handler captures this module, which therefore has to live as long as the endpoint can be
    // called.
    host.Endpoints().Add<ScratchProtocol::ScratchRequest, ScratchProtocol::ScratchResponse>(
        // Mostly a Get of the cards already dealt, which writes nothing.
        "/v1/scratch/action", TokenRule::Required, StoreAccess::ReadsFirst,
        [this](RequestContext& c, const ScratchProtocol::ScratchRequest& request) {
            return m_Actions.Handle(c, request);
        });
    accounts.Info().Add(FillScratchInfo);
}

}  // namespace tindra::server
