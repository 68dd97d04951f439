/*
 * Checks that a data singleton is built on first access, shared by later accesses and built anew
 * after a global reset, by counting the constructor runs of one test type.
 */
#include <gtest/gtest.h>

#include "client/core/DataSingleton.h"
#include "client/core/ResetForTests.h"

namespace singleton_test {

struct CountedData : tindra::DataSingleton<CountedData> {
    static inline int constructed = 0;
    CountedData() { ++constructed; }
    int value = 0;
};

}  // namespace singleton_test

namespace tindra {
namespace {

using singleton_test::CountedData;

TEST(DataSingleton, FirstAccessCreatesTheOneInstanceThatLaterAccessesShare) {
    // Needs a process in which the instance does not exist yet, because the accesses below must
    // raise this count by exactly one.
    int before = CountedData::constructed;
    CountedData::Instance().value = 7;
    EXPECT_EQ(CountedData::Instance().value, 7);
    EXPECT_EQ(&CountedData::Instance(), &CountedData::Instance());
    EXPECT_EQ(CountedData::constructed, before + 1);
    EXPECT_EQ(CountedData::LockName(), "Singletonsingleton_test::CountedData");
}

TEST(DataSingleton, ResetForTestsLetsTheNextAccessCreateAFreshInstance) {
    // The 7 marks the old instance: if it survived the reset, the read below would give 7 instead
    // of 0.
    CountedData::Instance().value = 7;
    int before = CountedData::constructed;
    ResetForTests();
    EXPECT_EQ(CountedData::Instance().value, 0);
    EXPECT_EQ(CountedData::constructed, before + 1);
}

}  // namespace
}  // namespace tindra
