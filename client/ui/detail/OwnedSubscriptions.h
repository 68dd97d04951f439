#pragma once

#include <utility>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace tindra::detail {

/// Subscriptions that end with the object they sit on: added by UIExtension to an owner's object so
/// callers need not keep anything, disposed when the object (and so this component) is destroyed.
class OwnedSubscriptions : public engine::Component {
public:
    /// The bag on `object`, created on first use.
    static OwnedSubscriptions& On(engine::GameObject& object) {
        if (auto* bag = object.GetComponent<OwnedSubscriptions>()) return *bag;
        return object.AddComponent<OwnedSubscriptions>();
    }

    /// Keeps `subscription` until this component is destroyed.
    void Keep(engine::Subscription subscription) { m_Subscriptions.push_back(std::move(subscription)); }

    /// Subscriptions kept so far.
    std::size_t Count() const { return m_Subscriptions.size(); }

protected:
    void OnDestroy() override { m_Subscriptions.clear(); }

private:
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace tindra::detail
