/*
 * Throws on behalf of Handle<T>::Require(), turning the type_info into a readable name.
 */
#include "engine/scene/Handle.h"

#include "engine/core/TypeName.h"
#include "engine/scene/ObjectGoneException.h"

namespace engine::detail {

void ThrowGone(const std::type_info& type) {
    throw ObjectGoneException(DemangledName(type));
}

}  // namespace engine::detail
