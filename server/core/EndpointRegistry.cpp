/*
 * Stores endpoints under their exact path and refuses a wrong prefix or a repeated path.
 */
#include "server/core/EndpointRegistry.h"

#include <stdexcept>

namespace tindra::server {

const Endpoint* EndpointRegistry::Find(std::string_view path) const {
    auto found = m_Endpoints.find(std::string(path));
    return found == m_Endpoints.end() ? nullptr : &found->second;
}

void EndpointRegistry::Insert(Endpoint endpoint) {
    if (endpoint.path.rfind("/v1/", 0) != 0) throw std::logic_error("endpoint path must begin with /v1/");
    // Copied because the endpoint is moved from below, while the key and the error message still
    // need the path.
    std::string path = endpoint.path;
    if (!m_Endpoints.emplace(path, std::move(endpoint)).second) {
        throw std::logic_error("endpoint registered twice: " + path);
    }
}

}  // namespace tindra::server
