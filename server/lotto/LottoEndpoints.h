#pragma once

namespace tindra::server {

class EndpointRegistry;
class TaskService;

/// /v1/lotto/number: stores a valid ticket in the open issue (code 1007 once its sales closed) and
/// counts the play for the Lotto task. `tasks` must outlive the registry.
void AddLottoNumberEndpoint(EndpointRegistry& endpoints, TaskService& tasks);
/// /v1/lotto/winner: reveals the caller's earliest drawn issue, pays its tickets by the prize table and
/// answers the issue the caller moves on to.
void AddLottoWinnerEndpoint(EndpointRegistry& endpoints);

}  // namespace tindra::server
