#pragma once

#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "protocol/JsonProblems.h"
#include "protocol/JsonRecord.h"

namespace tindra::testing {

/// Checks that `record` writes exactly `expected` (keys, order, number forms) and reads back equal, with
/// no value rejected on the way. Failures show the written text, which names the record.
template <class T>
void ExpectWireText(const T& record, std::string_view expected) {
    std::string text = protocol::ToJsonText(record);
    EXPECT_EQ(text, expected);
    protocol::JsonProblems problems;
    EXPECT_TRUE(protocol::FromJsonText<T>(text, &problems) == record) << "does not read back equal: " << text;
    EXPECT_TRUE(problems.empty()) << "rejected values in: " << text;
}

}  // namespace tindra::testing
