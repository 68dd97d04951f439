// The main of every test binary: GoogleTest's own, plus a listener that resets process-wide state after
// each test, so a whole binary (or any --gtest_filter) runs in one process as well as test by test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TestIsolation.h"

namespace {

class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::testing::ResetBetweenTests(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
    return RUN_ALL_TESTS();
}
