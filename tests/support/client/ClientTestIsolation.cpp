// Linked into the test binaries that use the client: its singletons start afresh in every test.
#include "client/core/ResetForTests.h"
#include "tests/support/TestIsolation.h"

namespace {

const bool s_Registered = [] {
    engine::testing::AddResetBetweenTests(&tindra::ResetForTests);
    return true;
}();

}  // namespace
