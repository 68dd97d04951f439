#pragma once

#include "client/ui/UIUtility.h"
#include "engine/assets/ComponentRegistry.h"

namespace tindra {

/// Registers the view type T under its own type name ("UITipsPopup") with the fields of its view bases
/// (m_UIType; for pages m_Cached, m_Singleton; for popups m_QuenePopup, m_StackPopup, main, bgImage,
/// awakeAniDuration, awakeAniEase). Add the view's own fields on the returned registration.
template <typename T>
engine::ComponentType<T>& RegisterView(engine::ComponentRegistry& registry) {
    engine::ComponentType<T>& type = registry.Register<T>(UIUtility::TypeName<T>());
    T::BindFields(type);
    return type;
}

}  // namespace tindra
