/*
 * Checks that record mapping works for a response envelope, a class template whose data member is
 * itself a record. Envelopes are written to JSON text and read back, also one inside another, and
 * problems are expected to carry the path from the outermost record.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "protocol/JsonRecord.h"

// Records declared the way feature code declares them: in other namespaces, nested in classes, and as a
// class template mapped from inside its body.
namespace feature::wire {

template <class T>
struct ServerResponse {
    int32_t code = 0;
    int64_t t = 0;
    std::string msg;
    T data{};
    // The order of this list is the order in which the fields are written.
    TINDRA_JSON_RECORD_IN_CLASS(ServerResponse, code, t, msg, data);
};

struct EmptyResponse {};
TINDRA_JSON_RECORD(EmptyResponse);

struct Controller {
    struct RequestInfo {
        int32_t requestMode = 0;
    };
};
TINDRA_JSON_RECORD(Controller::RequestInfo, requestMode);

}  // namespace feature::wire

struct GlobalPayload {
    float balance = 0;
};
TINDRA_JSON_RECORD(GlobalPayload, balance);

namespace protocol {
namespace json_envelope_test {

using feature::wire::Controller;
using feature::wire::EmptyResponse;
using feature::wire::ServerResponse;

TEST(JsonEnvelope, TemplateEnvelopeWritesCodeTimeMessageThenData) {
    ServerResponse<GlobalPayload> response{.code = 0, .t = 1700000000, .msg = "ok", .data = {3.3f}};
    // The float prints as 3.3, not as the 3.29999995... it becomes when widened to a double.
    EXPECT_EQ(ToJsonText(response), R"({"code":0,"t":1700000000,"msg":"ok","data":{"balance":3.3}})");
    EXPECT_EQ(ToJsonText(ServerResponse<EmptyResponse>{}), R"({"code":0,"t":0,"msg":"","data":{}})");
}

TEST(JsonEnvelope, TemplateEnvelopeReadsNestedRecordsAndReportsDataPaths) {
    JsonProblems problems;
    // Here "data" stands before "t", since reading does not depend on the order of the keys.
    auto response = FromJsonText<ServerResponse<ServerResponse<Controller::RequestInfo>>>(
        R"({"code":1000,"msg":"token","data":{"data":{"requestMode":"2"},"t":9}})", &problems);
    EXPECT_EQ(response.code, 1000);
    EXPECT_EQ(response.msg, "token");
    EXPECT_EQ(response.data.t, 9);
    // The string "2" is not converted to a number; the field keeps 0 while its neighbours are
    // still read.
    EXPECT_EQ(response.data.data.requestMode, 0);
    EXPECT_EQ(problems, JsonProblems{"data.data.requestMode: expected int32, got string"});
}

TEST(JsonEnvelope, EnvelopeOfIgnoredDataAcceptsAnyObjectAndRejectsOtherValues) {
    JsonProblems problems;
    EXPECT_EQ(FromJsonText<ServerResponse<EmptyResponse>>(R"({"code":3,"data":{"x":1}})", &problems).code, 3);
    EXPECT_TRUE(problems.empty());
    // The same problems list is passed again, so it must still be empty here for the exact
    // comparison below to hold.
    EXPECT_EQ(FromJsonText<ServerResponse<EmptyResponse>>(R"({"code":4,"data":null})", &problems).code, 4);
    EXPECT_EQ(problems, JsonProblems{"data: expected object, got null"});
}

}  // namespace json_envelope_test
}  // namespace protocol
