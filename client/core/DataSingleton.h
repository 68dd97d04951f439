#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "client/core/ResetForTests.h"
#include "client/core/detail/TypeName.h"

namespace tindra {

/// Base of plain data objects with one process-wide instance: `class PlayerData : public
/// DataSingleton<PlayerData>`. T needs a parameterless constructor (public, or befriend DataSingleton<T>).
/// The instance lives until the process ends (or ResetForTests). Main thread; creation is also safe from
/// other threads.
template <typename T>
class DataSingleton {
public:
    /// The instance, created with T's parameterless constructor on first access.
    static T& Instance() {
        std::lock_guard lock(s_Mutex);
        if (!m_instance) {
            S_name = "Singleton" + detail::FullTypeName<T>();
            m_instance.reset(new T());
            detail::RegisterResetForTests(&ForgetForTests);
        }
        return *m_instance;
    }

    /// "Singleton" followed by T's full name; set on first access.
    static const std::string& LockName() { return S_name; }

protected:
    DataSingleton() = default;

private:
    static void ForgetForTests() {
        std::unique_ptr<T> old;
        {
            std::lock_guard lock(s_Mutex);
            old = std::move(m_instance);
        }
        // Destroyed outside the lock, in case T's destructor reaches Instance() of another type.
    }

    static inline std::unique_ptr<T> m_instance;
    static inline std::string S_name;
    static inline std::mutex s_Mutex;
};

}  // namespace tindra
