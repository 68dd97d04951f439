#include "client/sdk/SdkBrenn.h"

#include "engine/async/Awaitables.h"

namespace tindra {
namespace {

// Without the native SDK nothing ever arrives; callers wait for their time-out and keep their defaults.
class NeverReadyBackend final : public IRemoteConfigBackend {
public:
    bool IsRemoteConfigReady() override { return false; }
    std::string GetRemoteValue(const std::string&) override { return {}; }
};

std::shared_ptr<IRemoteConfigBackend>& CurrentBackend() {
    static std::shared_ptr<IRemoteConfigBackend> backend = std::make_shared<NeverReadyBackend>();
    return backend;
}

}  // namespace

std::string SdkBrenn::GetRemoteValue(std::string key) {
    return CurrentBackend()->GetRemoteValue(key);
}

engine::Task<void> SdkBrenn::WaitForRemoteConfigReady(engine::CancellationToken cancel) {
    co_await engine::WaitUntil([] { return CurrentBackend()->IsRemoteConfigReady(); }, std::move(cancel));
}

void SdkBrenn::SetRemoteConfigBackend(std::shared_ptr<IRemoteConfigBackend> backend) {
    CurrentBackend() = backend ? std::move(backend) : std::make_shared<NeverReadyBackend>();
}

}  // namespace tindra
