/*
 * Bridges the callback style of the Facebook provider to coroutines. Each login or Graph call
 * makes its own shared slot, gives the provider a callback that posts the answer to the main
 * thread, and waits frame by frame until the slot is filled. The provider itself sits in one
 * process-wide holder through which all calls go.
 */
#include "client/account/SdkFB.h"

#include <optional>
#include <utility>
#include <vector>

#include "client/account/SimulatedFacebookProvider.h"
#include "engine/async/Awaitables.h"
#include "engine/async/MainThread.h"

namespace tindra {

namespace {

// Created on first use and returned by reference, so SetProvider can replace the pointer in place.
std::shared_ptr<IFacebookProvider>& ProviderSlot() {
    static std::shared_ptr<IFacebookProvider> provider = std::make_shared<SimulatedFacebookProvider>();
    return provider;
}

// A callback for the provider that hands its answer to the main thread, into `slot`.
template <typename Result>
std::function<void(Result)> DeliverTo(std::shared_ptr<std::optional<Result>> slot) {
    // Both the callback and the posted task share ownership of the slot, so an answer that arrives
    // after the waiting coroutine is gone still writes to live memory.
    return [slot = std::move(slot)](Result result) {
        engine::MainThread::Post([slot, result = std::move(result)]() mutable { *slot = std::move(result); });
    };
}

// Completes once `slot` holds the answer, testing once per frame. A named awaiter in a coroutine of its own:
// g++ 12 may destroy a capturing temporary inside a co_await expression twice.
template <typename Result>
engine::Task<void> ArrivalOf(std::shared_ptr<std::optional<Result>> slot) {
    // The raw pointer stays valid because the parameter `slot` lives in this coroutine's frame
    // throughout the wait.
    const std::optional<Result>* answer = slot.get();
    engine::WaitUntil arrived([answer] { return answer->has_value(); });
    co_await arrived;
}

}  // namespace

void SdkFB::SetProvider(std::shared_ptr<IFacebookProvider> provider) {
    ProviderSlot() = provider ? std::move(provider) : std::make_shared<SimulatedFacebookProvider>();
}

IFacebookProvider& SdkFB::Provider() {
    return *ProviderSlot();
}

bool SdkFB::IsInitialized() {
    return Provider().IsInitialized();
}

bool SdkFB::IsLoggedIn() {
    return Provider().IsLoggedIn();
}

void SdkFB::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHide) {
    // Once initialised, the call returns without running or keeping the new callbacks.
    if (IsInitialized()) return;
    // An empty callback is passed on empty; wrapping it would hide that from the provider and post
    // an empty function.
    std::function<void()> complete;
    if (onInitComplete)
        complete = [onInitComplete = std::move(onInitComplete)] { engine::MainThread::Post(onInitComplete); };
    std::function<void(bool)> hide;
    if (onHide)
        hide = [onHide = std::move(onHide)](bool shown) {
            engine::MainThread::Post([onHide, shown] { onHide(shown); });
        };
    Provider().Init(std::move(complete), std::move(hide));
}

engine::Task<void> SdkFB::InitAsync() {
    if (!IsInitialized()) Init();
    co_await engine::WaitUntil([] { return IsInitialized(); });
}

engine::Task<FacebookLoginResult> SdkFB::FBLoginAsync() {
    auto slot = std::make_shared<std::optional<FacebookLoginResult>>();
    Provider().LogInWithReadPermissions({std::string(PUBLIC_PROFILE), std::string(EMAIL)},
                                        DeliverTo<FacebookLoginResult>(slot));
    co_await ArrivalOf(slot);
    // The first star reaches the optional, the second its value, which ArrivalOf guarantees is
    // present.
    FacebookLoginResult result = std::move(**slot);
    // Runs before the awaiting caller resumes, and for cancelled or failed logins too.
    if (onfbLogin) onfbLogin(result);
    co_return result;
}

engine::Task<FacebookGraphResult> SdkFB::APIAsync(std::string query, std::string method,
                                                  std::map<std::string, std::string> formData) {
    auto slot = std::make_shared<std::optional<FacebookGraphResult>>();
    Provider().API(std::move(query), std::move(method), std::move(formData),
                   DeliverTo<FacebookGraphResult>(slot));
    co_await ArrivalOf(slot);
    FacebookGraphResult result = std::move(**slot);
    co_return result;
}

bool SdkFB::IsResultSucceed(const FacebookResult& result) {
    return !result.cancelled && result.error.empty();
}

void SdkFB::LogOut() {
    Provider().LogOut();
}

}  // namespace tindra
