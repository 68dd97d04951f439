#pragma once

#include "engine/assets/ViewTemplate.h"

namespace engine::detail {

/// Builds `source` under `parent`: tree inactive, components added, fields bound, then activated.
/// See ViewTemplate::Instantiate.
Handle<GameObject> InstantiateTemplate(const ViewTemplate& source, Handle<GameObject> parent,
                                       const ComponentRegistry& registry, const ViewTemplate::Loader& loader);

}  // namespace engine::detail
