#pragma once

namespace tindra::server {

class EndpointRegistry;
class TaskService;

/// /v1/wheel/spin: spends a free, video or coin spin, draws a slot by weight, pays it and counts the play
/// for the LuckySpin task. `tasks` must outlive the registry.
void AddWheelSpinEndpoint(EndpointRegistry& endpoints, TaskService& tasks);

}  // namespace tindra::server
