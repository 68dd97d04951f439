/*
 * Turns a template into a tree of game objects in two passes: the first creates objects and
 * components, the second binds component fields. The split lets a field refer to a node that is
 * created later than its own component. Nested templates are expanded in place onto the node that
 * names them, each with its own scope for resolving paths. Problems inside the tree are logged and
 * skipped, so one bad node does not stop the rest.
 */
#include "engine/assets/detail/TemplateInstantiation.h"

#include <algorithm>
#include <deque>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

namespace {

// Deep enough for any real view; a longer chain is a template that (indirectly) includes itself.
constexpr std::size_t kMaxNesting = 16;

/// One template instance inside the tree: references in its fields are paths from its own root.
struct TemplateScope final : FieldContext {
    // Points at the name held by the template itself, so the template has to outlive the scope.
    const std::string* templateName = nullptr;
    GameObject* root = nullptr;
    const ComponentRegistry* registry = nullptr;

    // An empty path means the root of this template instance, which for a nested template is the
    // node hosting it, not the top of the whole tree.
    GameObject* FindNode(std::string_view path) const override {
        return path.empty() ? root : root->FindChild(path);
    }
    std::shared_ptr<const Sprite> LoadSprite(std::string_view path) const override {
        return Resources::LoadSprite(path);
    }
    std::shared_ptr<const Texture> LoadTexture(std::string_view path) const override {
        return Resources::LoadTexture(path);
    }
    const ComponentRegistry& Registry() const override { return *registry; }
};

// A component waiting for its fields to be bound. The source and scope are borrowed: the caller's
// template or the builder's list of nested templates keeps the first alive, the builder's deque
// the second. The node path is a copy, since the string built during recursion is gone by then.
struct PendingComponent {
    Component* component;
    const ComponentTypeBase* type;
    const TemplateComponent* source;
    const TemplateScope* scope;
    std::string nodePath;
};

class Builder {
public:
    Builder(const ComponentRegistry& registry, const ViewTemplate::Loader& loader)
        : m_Registry(registry), m_Loader(loader) {}

    /// Builds `node` into `object` (already created, inactive in the hierarchy); returns its own active flag.
    bool Build(GameObject& object, const TemplateNode& node, const TemplateScope& scope,
               const std::string& path) {
        // The flag is returned, not applied, because the top root must stay inactive until binding
        // is done. The caller decides what to do with it.
        bool active = node.active;
        if (!node.templatePath.empty()) {
            if (const TemplateScope* nested = EnterNested(object, node, scope, path)) {
                const TemplateNode& nestedRoot = m_Nested.back()->Root();
                // The nested root is built onto this same object, so its components and children
                // come before those the hosting node adds below. Paths in log messages restart at
                // the nested root's name.
                active = Build(object, nestedRoot, *nested, nestedRoot.name);
                // Only the name is dropped: a sibling may use the same template again, while the
                // scope and the template stay because pending bindings point into them.
                m_Names.pop_back();
                // The hosting node wins only if it states a flag. With an inactive nested root and
                // no flag on the host, the object ends up inactive.
                if (node.hasActive) active = node.active;
            }
        }
        // A host that gives no name keeps the one set by the nested root.
        if (node.templatePath.empty() || node.hasName) object.SetName(node.name);
        // Applied after the nested root's rect, so the host overrides just the values it sets and
        // inherits the others.
        ApplyRect(object, node.rect);
        for (const auto& source : node.components) {
            const ComponentTypeBase* type = m_Registry.Find(source.type);
            if (type == nullptr) {
                Error(scope, path, "unknown component type '" + source.type + "'; skipped");
                continue;
            }
            Component& component = type->AddTo(object);
            if (!source.enabled) component.SetEnabled(false);
            // Binding is put off because the fields may name nodes that do not exist yet.
            m_Pending.push_back({&component, type, &source, &scope, path});
        }
        for (const auto& childNode : node.children) {
            GameObject& child = GameObject::Create(childNode.name, &object);
            bool childActive = Build(child, childNode, scope, path + "/" + childNode.name);
            // Set once the child's subtree is complete. This is the child's own flag, so it still
            // holds after the root is activated.
            if (!childActive) child.SetActive(false);
        }
        return active;
    }

    /// Binds every field of every component built, in creation order.
    void BindAll() {
        // A field that fails to bind is logged and the remaining ones are still tried. Components
        // of a nested template come before those of its hosting node, as they were queued first.
        for (const auto& pending : m_Pending) {
            for (const auto& [field, value] : pending.source->fields) {
                std::string error = pending.type->Bind(*pending.component, field, value, *pending.scope);
                if (!error.empty()) {
                    Error(*pending.scope, pending.nodePath,
                          "component '" + pending.type->Name() + "', field '" + field + "': " + error);
                }
            }
        }
    }

    // Must run before the build: it puts the outermost name on the stack, which is what lets a
    // nested node that refers back to this template be detected.
    const TemplateScope& TopScope(const ViewTemplate& source, GameObject& root) {
        m_Names.push_back(source.Name());
        m_Scopes.push_back({});
        m_Scopes.back().templateName = &source.Name();
        m_Scopes.back().root = &root;
        m_Scopes.back().registry = &m_Registry;
        return m_Scopes.back();
    }

private:
    const TemplateScope* EnterNested(GameObject& object, const TemplateNode& node, const TemplateScope& scope,
                                     const std::string& path) {
        // The stack holds just the templates currently open, so repeated use side by side is
        // allowed but a cycle is not. The outermost template counts too: with a limit of 16, at
        // most 15 levels can be nested below it.
        if (std::find(m_Names.begin(), m_Names.end(), node.templatePath) != m_Names.end() ||
            m_Names.size() >= kMaxNesting) {
            Error(scope, path, "nested template '" + node.templatePath + "' includes itself; skipped");
            return nullptr;
        }
        // A supplied loader replaces the resource lookup entirely; there is no fallback when it
        // returns nothing.
        auto nested = m_Loader ? m_Loader(node.templatePath) : Resources::LoadTemplate(node.templatePath);
        if (!nested) {
            Error(scope, path, "no nested template '" + node.templatePath + "'; skipped");
            return nullptr;
        }
        m_Nested.push_back(nested);  // keeps the nodes that pending bindings point into alive
        m_Names.push_back(node.templatePath);
        m_Scopes.push_back({});
        m_Scopes.back().templateName = &m_Nested.back()->Name();
        m_Scopes.back().root = &object;
        m_Scopes.back().registry = &m_Registry;
        return &m_Scopes.back();
    }

    // Unset values leave the transform as it is, which is what makes layering a host's rect over a
    // nested root's work.
    static void ApplyRect(GameObject& object, const TemplateRect& rect) {
        RectTransform& transform = object.Transform();
        if (rect.anchorMin) transform.SetAnchorMin(*rect.anchorMin);
        if (rect.anchorMax) transform.SetAnchorMax(*rect.anchorMax);
        if (rect.pivot) transform.SetPivot(*rect.pivot);
        if (rect.anchoredPosition) transform.SetAnchoredPosition(*rect.anchoredPosition);
        if (rect.sizeDelta) transform.SetSizeDelta(*rect.sizeDelta);
        if (rect.scale) transform.SetLocalScale(*rect.scale);
        if (rect.rotation) transform.SetLocalRotationZ(*rect.rotation);
    }

    static void Error(const TemplateScope& scope, const std::string& path, const std::string& message) {
        Debug::LogError("Template '" + *scope.templateName + "', node '" + path + "': " + message);
    }

    // Both references are borrowed, so a builder must not outlive the call that supplied them.
    const ComponentRegistry& m_Registry;
    const ViewTemplate::Loader& m_Loader;
    std::deque<TemplateScope> m_Scopes;  // stable addresses: pending bindings point at them
    std::vector<std::shared_ptr<const ViewTemplate>> m_Nested;
    std::vector<std::string> m_Names;  // templates being built, outermost first
    std::vector<PendingComponent> m_Pending;
};

}  // namespace

Handle<GameObject> InstantiateTemplate(const ViewTemplate& source, Handle<GameObject> parent,
                                       const ComponentRegistry& registry,
                                       const ViewTemplate::Loader& loader) {
    GameObject* parentObject = nullptr;
    // A default handle means no parent and is valid. A handle that once named an object now gone
    // is an error, so the tree is not silently created at the top level.
    if (parent.Id() != HandleId{}) {
        parentObject = parent.Get();
        if (parentObject == nullptr || parentObject->IsMarkedForDestroy()) {
            Debug::LogError("Template '" + source.Name() + "': the parent to instantiate under is gone");
            return {};
        }
    }
    GameObject& root = GameObject::Create(source.Root().name, parentObject);
    // Inactive before the first component, so no Awake runs until every field is bound.
    root.SetActive(false);
    Builder builder(registry, loader);
    const TemplateScope& scope = builder.TopScope(source, root);
    bool active = builder.Build(root, source.Root(), scope, source.Root().name);
    // Has to come after the whole build and before activation, so that components wake with their
    // fields already filled in.
    builder.BindAll();
    if (active) root.SetActive(true);
    return Handle<GameObject>(root);
}

}  // namespace engine::detail
