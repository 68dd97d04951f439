#pragma once

#include "client/scratch/ScratchProtocol.h"
#include "server/core/EndpointReply.h"
#include "server/core/RequestContext.h"
#include "server/scratch/ScratchStore.h"

namespace tindra::server {

class CashTimesOffers;
class TaskService;

/// The /v1/scratch/action handler: Get, Finish, Discard and EasterEgg over the caller's stored supply.
/// Keeps only references to services that live as long as the server; safe on any worker thread.
class ScratchActions {
public:
    ScratchActions(TaskService& tasks, CashTimesOffers& cashTimes) : m_Tasks(tasks), m_CashTimes(cashTimes) {}

    /// Runs one action inside the request's transaction; refusals change nothing.
    Reply<ScratchProtocol::ScratchResponse> Handle(RequestContext& c,
                                                   const ScratchProtocol::ScratchRequest& request);

private:
    using Answer = Reply<ScratchProtocol::ScratchResponse>;

    Answer Settle(RequestContext& c, ScratchState& state, E_ScratchDataUpdateMode mode);
    Answer EasterEgg(RequestContext& c, ScratchState& state);
    Answer Repeat(RequestContext& c, ScratchState& state);

    TaskService& m_Tasks;
    CashTimesOffers& m_CashTimes;
};

/// Loads the caller's state and brings it to c.now; cards dealt before a new server day are dropped.
ScratchState CurrentScratchState(RequestContext& c);

}  // namespace tindra::server
