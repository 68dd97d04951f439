#pragma once

namespace tindra::server {

class ModuleHost;

/// Creates every module of the server into `host`, accounts first. The one list of modules: a feature
/// module is added here with one line.
void AddServerModules(ModuleHost& host);

}  // namespace tindra::server
