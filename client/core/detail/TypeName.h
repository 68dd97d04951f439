#pragma once

#include <string>
#include <typeinfo>

namespace tindra::detail {

/// The demangled, namespace-qualified name of a type ("tindra::UIManager").
std::string DemangledName(const std::type_info& type);

template <typename T>
const std::string& FullTypeName() {
    static const std::string name = DemangledName(typeid(T));
    return name;
}

}  // namespace tindra::detail
