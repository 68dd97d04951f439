#include <gtest/gtest.h>

#include "client/core/DataSingleton.h"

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
    EXPECT_EQ(CountedData::constructed, 0);
    CountedData::Instance().value = 7;
    EXPECT_EQ(CountedData::Instance().value, 7);
    EXPECT_EQ(&CountedData::Instance(), &CountedData::Instance());
    EXPECT_EQ(CountedData::constructed, 1);
    EXPECT_EQ(CountedData::LockName(), "Singletonsingleton_test::CountedData");
}

}  // namespace
}  // namespace tindra
