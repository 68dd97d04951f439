#pragma once

#include <string>

#include "engine/async/Cancellation.h"

namespace engine {

/// Thrown by Handle<T>::Require() once the object is gone: a cancellation of the flow that needed it.
/// Its own type lets a flow that reports other cancellations (a failed request ends with
/// OperationCanceledException) tell "my owner went away" apart and stay silent.
class ObjectGoneException : public OperationCanceledException {
public:
    explicit ObjectGoneException(const std::string& typeName)
        : OperationCanceledException(typeName + " is gone") {}
};

}  // namespace engine
