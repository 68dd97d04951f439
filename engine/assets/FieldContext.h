#pragma once

#include <memory>
#include <string_view>

namespace engine {

class ComponentRegistry;
class GameObject;
class Texture;
struct Sprite;

/// What a field conversion may ask of the template being instantiated: nodes by their path from the
/// template root and pictures by resource path. Lives only for one instantiation; main thread only.
class FieldContext {
public:
    virtual ~FieldContext() = default;

    /// The node at "a/b/c" below the template root ("" is the root itself), or null.
    virtual GameObject* FindNode(std::string_view path) const = 0;
    /// A sprite by resource path ("atlasPath/spriteName" or a picture path), or null.
    virtual std::shared_ptr<const Sprite> LoadSprite(std::string_view path) const = 0;
    /// A texture by resource path, or null.
    virtual std::shared_ptr<const Texture> LoadTexture(std::string_view path) const = 0;
    /// The registry whose names error texts use; the global one unless the template uses another.
    virtual const ComponentRegistry& Registry() const;
};

/// A context with no nodes and no pictures, for values read outside any template (atlas files, defaults).
class NoFieldContext final : public FieldContext {
public:
    GameObject* FindNode(std::string_view) const override { return nullptr; }
    std::shared_ptr<const Sprite> LoadSprite(std::string_view) const override { return nullptr; }
    std::shared_ptr<const Texture> LoadTexture(std::string_view) const override { return nullptr; }
};

}  // namespace engine
