/*
 * Passes the type on to the engine's demangler and returns its text unchanged.
 */
#include "client/core/detail/TypeName.h"

#include "engine/core/TypeName.h"

namespace tindra::detail {

std::string DemangledName(const std::type_info& type) {
    return engine::DemangledName(type);
}

}  // namespace tindra::detail
