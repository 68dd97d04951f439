#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "client/core/detail/TypeName.h"

namespace tindra {

/// Base of plain data objects with one process-wide instance: `class PlayerData : public
/// DataSingleton<PlayerData>`. T needs a parameterless constructor (public, or befriend DataSingleton<T>).
/// The instance lives until the process ends. Main thread; creation is also safe from other threads.
template <typename T>
class DataSingleton {
public:
    /// The instance, created with T's parameterless constructor on first access.
    static T& Instance() {
        std::call_once(s_Once, [] {
            S_name = "Singleton" + detail::FullTypeName<T>();
            m_instance.reset(new T());
        });
        return *m_instance;
    }

    /// "Singleton" followed by T's full name; set on first access.
    static const std::string& LockName() { return S_name; }

protected:
    DataSingleton() = default;

private:
    static inline std::unique_ptr<T> m_instance;
    static inline std::string S_name;
    static inline std::once_flag s_Once;
};

}  // namespace tindra
