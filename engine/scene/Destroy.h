#pragma once

namespace engine {

class Component;
class GameObject;

/// Marks the object (with its subtree) for destruction in this frame's Destroy phase. Until then it stays
/// usable but gets no further Update. Then: OnDisable parent first, OnDestroy children first, scopes
/// cancelled, handles null, memory freed. Null or already marked: nothing happens.
void Destroy(GameObject* object);
/// The same for one component; its object stays.
void Destroy(Component* component);
/// Lets the object's whole hierarchy (from its root) survive Single scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
