#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Vector2.h"

namespace engine {

/// The rectangle values a template node sets; unset ones keep the RectTransform defaults.
struct TemplateRect {
    std::optional<Vector2> anchorMin;
    std::optional<Vector2> anchorMax;
    std::optional<Vector2> pivot;
    std::optional<Vector2> anchoredPosition;
    std::optional<Vector2> sizeDelta;
    std::optional<Vector2> scale;
    std::optional<float> rotation;
};

/// One component of a template node: its registered type name and its field values as written, converted
/// when the template is instantiated (references need the built tree).
struct TemplateComponent {
    std::string type;
    bool enabled = true;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> fields;
};

/// One node of a parsed view template. A node with `templatePath` set is that template's root, with this
/// node's name, active flag and rect values laid over it and its components and children added.
struct TemplateNode {
    std::string name = "GameObject";
    bool active = true;
    TemplateRect rect;
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
    std::string templatePath;
    // Whether the JSON set them, so a nested template's own values survive when it did not.
    bool hasName = false;
    bool hasActive = false;
};

}  // namespace engine
