#pragma once

namespace tindra::server {

/// Base of the server's feature modules (accounts, scratch, wheel...). A module registers its
/// migrations, endpoints and info contributors in its constructor and lives as long as the server;
/// state it keeps itself must be read-only or thread-safe, since handlers run on many workers at once.
class ServerModule {
public:
    virtual ~ServerModule() = default;
};

}  // namespace tindra::server
