#pragma once

namespace tindra {

/// Base of every configuration record shipped as a "Config" asset. GameConfig loads a fresh copy of each
/// record, calls Init once on it and registers it under its concrete type.
class ConfigBase {
public:
    virtual ~ConfigBase() = default;

    /// Builds derived lookup tables after loading; does nothing here. An exception aborts the preload.
    virtual void Init() {}
};

}  // namespace tindra
