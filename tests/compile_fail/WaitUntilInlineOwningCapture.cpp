// Must not compile: an owning predicate written inline in co_await (g++ 12 would destroy it twice).
// Built with WAIT_UNTIL_ALLOWED_FORMS it holds only the forms that must compile, so the failure above is
// known to come from the rule and not from a broken include.
#include <memory>

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

namespace {

engine::Task<void> AllowedForms(std::shared_ptr<bool> flag, bool* raw,
                                engine::Handle<engine::GameObject> handle) {
    co_await engine::WaitUntil([raw] { return *raw; });
    co_await engine::WaitUntil([handle] { return handle.Get() == nullptr; });
    engine::WaitUntil named([flag] { return *flag; });
    co_await named;
}

#ifndef WAIT_UNTIL_ALLOWED_FORMS
engine::Task<void> InlineOwningCapture(std::shared_ptr<bool> flag) {
    co_await engine::WaitUntil([flag] { return *flag; });
}
#endif

}  // namespace
