#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/TemplateNode.h"
#include "engine/scene/Handle.h"

namespace engine {

class ComponentRegistry;
class FieldContext;
class GameObject;

/// A parsed view template: a node tree with components and their field values (format in assets/README.md).
/// Immutable and shareable; instantiating builds a fresh object tree each time. Main thread only.
class ViewTemplate {
public:
    /// Finds the template a nested node names ("template": path); null when there is none.
    using Loader = std::function<std::shared_ptr<const ViewTemplate>(std::string_view path)>;

    /// Parses `json` as the template `name` (its resource path or key, used in error texts). Malformed parts
    /// are logged, naming the template and node, and skipped. Null only when `json` is not an object.
    static std::shared_ptr<ViewTemplate> Parse(std::string name, const nlohmann::ordered_json& json);

    /// The resource path or key it was loaded as.
    const std::string& Name() const { return m_Name; }
    /// The parsed root node (the view's root object).
    const TemplateNode& Root() const { return m_Root; }

    /// Builds the tree under `parent` (a scene root when null): every object and component is created while
    /// the tree is inactive, then every field is bound (references by path from the template root), then
    /// the root takes its own active flag, so Awake and OnEnable see bound fields. An unknown type or
    /// field, a wrong-typed value or a broken path is logged with the template, node and field and
    /// skipped. Nested templates come from `loader` (Resources::LoadTemplate when empty). Null, with an error
    /// log, only when `parent` is given but already destroyed.
    Handle<GameObject> Instantiate(Handle<GameObject> parent, const ComponentRegistry& registry,
                                   const Loader& loader = {}) const;
    /// The same with the global registry.
    Handle<GameObject> Instantiate(Handle<GameObject> parent = {}) const;

private:
    ViewTemplate(std::string name, TemplateNode root) : m_Name(std::move(name)), m_Root(std::move(root)) {}

    std::string m_Name;
    TemplateNode m_Root;
};

}  // namespace engine
