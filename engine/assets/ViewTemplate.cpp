/*
 * Turns a JSON object into a tree of template nodes and hands that tree to the instantiation code.
 * Parser walks the nodes recursively, carrying a slash-joined node path for its messages; it logs
 * a malformed part and carries on with the rest. Active flags and rect values are converted here,
 * whereas component fields are kept as raw JSON, because references can be resolved only once the
 * objects exist. The shorter Instantiate ends in the longer one, which leaves the template
 * unchanged.
 */
#include "engine/assets/ViewTemplate.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldValue.h"
#include "engine/assets/detail/TemplateInstantiation.h"
#include "engine/core/Log.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

class Parser {
public:
    explicit Parser(const std::string& name) : m_Name(name) {}

    // `json` must be an object: Parse checks this for the root and the "children" loop for the
    // rest. The recursion goes as deep as the JSON nests.
    TemplateNode Node(const Json& json, const std::string& parentPath) {
        TemplateNode node;
        // The name is read ahead of the loop because error texts and child paths need it, and the
        // JSON may list "name" after other keys. Without a string name the node keeps the default
        // one and hasName stays false.
        if (json.contains("name") && json["name"].is_string()) {
            node.name = json["name"].get<std::string>();
            node.hasName = true;
        }
        // The root has an empty parent path, so a root "Shop" gives "Shop" and its child "Title"
        // gives "Shop/Title".
        std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
        for (const auto& [key, value] : json.items()) {
            if (key == "name") {
                // The value was taken above; only a wrong type is left to report.
                if (!value.is_string())
                    Error(path, "'name' expects a string, got " + detail::DescribeJson(value));
            } else if (key == "active") {
                Read(path, "active", value, node.active);
                node.hasActive = true;
            } else if (key == "template") {
                // An empty path is an error too, since an empty templatePath marks a plain node.
                if (value.is_string() && !value.get_ref<const std::string&>().empty())
                    node.templatePath = value.get<std::string>();
                else
                    Error(path, "'template' expects a resource path, got " + detail::DescribeJson(value));
            } else if (key == "rect") {
                Rect(value, path, node.rect);
            } else if (key == "components") {
                Components(value, path, node.components);
            } else if (key == "children") {
                if (!value.is_array()) {
                    Error(path, "'children' expects an array, got " + detail::DescribeJson(value));
                    continue;
                }
                for (const auto& child : value) {
                    // A bad child is left out while its siblings are kept in their order.
                    if (child.is_object())
                        node.children.push_back(Node(child, path));
                    else
                        Error(path, "a child must be an object, got " + detail::DescribeJson(child));
                }
            } else {
                Error(path, "unknown key '" + key + "'");
            }
        }
        return node;
    }

private:
    template <typename V>
    void Read(const std::string& path, const std::string& what, const Json& value, V& out) {
        // The reader leaves `out` alone on failure, so the default already in it stands.
        std::string error = FieldValue<V>::Read(value, m_NoContext, out);
        if (!error.empty()) Error(path, "'" + what + "': " + error);
    }
    // Overload resolution prefers this more specialised form for optional targets. The value is
    // read into a local first, so a failed read leaves the optional unset.
    template <typename V>
    void Read(const std::string& path, const std::string& what, const Json& value, std::optional<V>& out) {
        V parsed{};
        std::string error = FieldValue<V>::Read(value, m_NoContext, parsed);
        if (error.empty())
            out = parsed;
        else
            Error(path, "'" + what + "': " + error);
    }

    void Rect(const Json& json, const std::string& path, TemplateRect& rect) {
        if (!json.is_object()) {
            Error(path, "'rect' expects an object, got " + detail::DescribeJson(json));
            return;
        }
        for (const auto& [key, value] : json.items()) {
            // Messages show the nested key, such as "rect.pivot". Each value is read on its own,
            // so a bad one does not affect the others.
            std::string what = "rect." + key;
            if (key == "anchorMin")
                Read(path, what, value, rect.anchorMin);
            else if (key == "anchorMax")
                Read(path, what, value, rect.anchorMax);
            else if (key == "pivot")
                Read(path, what, value, rect.pivot);
            else if (key == "anchoredPosition")
                Read(path, what, value, rect.anchoredPosition);
            else if (key == "sizeDelta")
                Read(path, what, value, rect.sizeDelta);
            else if (key == "scale")
                Read(path, what, value, rect.scale);
            else if (key == "rotation")
                Read(path, what, value, rect.rotation);
            else
                Error(path, "unknown key '" + what + "'");
        }
    }

    void Components(const Json& json, const std::string& path, std::vector<TemplateComponent>& out) {
        if (!json.is_array()) {
            Error(path, "'components' expects an array, got " + detail::DescribeJson(json));
            return;
        }
        for (const auto& entry : json) {
            // The order of the tests matters: contains() needs an object, and operator[] on a
            // const object needs the key to exist.
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                Error(path, "a component must be an object with a \"type\" name; skipped");
                continue;
            }
            TemplateComponent component;
            component.type = entry["type"].get<std::string>();
            // "type" and "enabled" are taken by the template format, so a component field of
            // either name cannot be set this way. Other keys are stored in written order without a
            // check, as is the type name; a misspelt one shows up only when the template is
            // instantiated.
            for (const auto& [key, value] : entry.items()) {
                if (key == "type") continue;
                if (key == "enabled")
                    Read(path, component.type + ".enabled", value, component.enabled);
                else
                    component.fields.emplace_back(key, value);
            }
            out.push_back(std::move(component));
        }
    }

    void Error(const std::string& path, const std::string& message) {
        Debug::LogError("Template '" + m_Name + "', node '" + path + "': " + message);
    }

    // Borrowed, not copied: the string must stay intact for as long as the parser is in use.
    const std::string& m_Name;
    // Enough for the values converted here, which are bools, floats and vectors and need no node
    // or resource lookup.
    NoFieldContext m_NoContext;
};

}  // namespace

std::shared_ptr<ViewTemplate> ViewTemplate::Parse(std::string name, const Json& json) {
    if (!json.is_object()) {
        Debug::LogError("Template '" + name + "': expects an object (the root node), got " +
                        detail::DescribeJson(json));
        return nullptr;
    }
    Parser parser(name);
    TemplateNode root = parser.Node(json, "");
    // `name` may be moved only now that Node has returned, because the parser refers to it in its
    // messages. The private constructor rules out make_shared.
    return std::shared_ptr<ViewTemplate>(new ViewTemplate(std::move(name), std::move(root)));
}

Handle<GameObject> ViewTemplate::Instantiate(Handle<GameObject> parent, const ComponentRegistry& registry,
                                             const Loader& loader) const {
    return detail::InstantiateTemplate(*this, parent, registry, loader);
}

Handle<GameObject> ViewTemplate::Instantiate(Handle<GameObject> parent) const {
    // Two arguments select the longer overload with its default, empty loader.
    return Instantiate(parent, ComponentRegistry::Global());
}

}  // namespace engine
