#pragma once

// Engine types that headers name only by pointer or reference. Include this instead of declaring them
// ahead by hand, so a type's tag (class or struct) is written once.

namespace engine {

// scene
class Component;
class GameObject;

// assets
class ComponentRegistry;
class ViewTemplate;

// render
struct Sprite;

// ui
class Button;
class Canvas;
class Image;
class Text;

// net and storage
class HttpClient;
class KeyValueStore;
class ProtectedStore;

}  // namespace engine
