#pragma once

namespace tindra::server {

class EndpointRegistry;
class TaskService;

/// /v1/ticket/buy: the free entry of the current draw (tickets from the free-entry wheel) or a coin
/// purchase; counts the tickets for the Raffle task. `tasks` must outlive the registry.
void AddRaffleBuyEndpoint(EndpointRegistry& endpoints, TaskService& tasks);
/// /v1/ticket/buy/double: doubles the last coin purchase of the current draw, once.
void AddRaffleDoubleEndpoint(EndpointRegistry& endpoints, TaskService& tasks);
/// /v1/ticket/winner: the caller's earliest unseen result of the raffle, else its last draw's.
void AddRaffleWinnerEndpoint(EndpointRegistry& endpoints);

}  // namespace tindra::server
