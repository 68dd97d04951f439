/*
 * Runs the client program as its own process against an HTTPS server whose certificate comes from
 * a private CA, once with that CA passed in and once without. The fixture prepares certificates,
 * server and client script; RunClientWith starts the client with the shared arguments, and the
 * tests judge it by exit status and captured output.
 */
#include <gtest/gtest.h>
#include <string>

#include "tests/e2e/support/ClientProgram.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/TestCertificates.h"
#include "tests/support/TempFolder.h"

namespace tindra::e2e {
namespace {

using engine::testing::TempFolder;
using engine::testing::WriteFile;

// A server on HTTPS with a certificate of a private CA, and the real client program pointed at it.
class TlsTest : public ::testing::Test {
protected:
    TlsTest()
        : m_Certificates(MakeTestCertificates(m_Keys.Path())),
          m_Server("e2e-salt-0123456789abcdef01234567",
                   {"--tls-cert", m_Certificates.certificateFile.string(), "--tls-key",
                    m_Certificates.keyFile.string()}) {
        WriteFile(m_Data / "tindra.json", R"({"sdk-start-seconds": 0.05, "ad-load-seconds": 0.1})");
        WriteFile(m_Data / "script.txt", "wait-for UIMainPage 60\nexpect-absent UITipsPopup\n");
    }

    // The script path is fixed, so a test can replace the content of script.txt before calling
    // this. Extra arguments go after the shared ones.
    RunResult RunClientWith(std::vector<std::string> extra) {
        std::vector<std::string> args{"--data-dir",   m_Data.Path().string(),
                                      "--server-url", m_Server.BaseUrl(),
                                      "--time-url",   m_Server.TimeUrl(),
                                      "--salt",       m_Server.Salt(),
                                      "--script",     (m_Data / "script.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunClient(m_Data, args);
    }

    // Declaration order matters: the certificates are made in the m_Keys folder and the server
    // starts with their paths, so each member has to exist before the next. Destruction runs
    // backwards, so the server goes before the folder with its key.
    TempFolder m_Keys;
    TempFolder m_Data;
    TestCertificates m_Certificates;
    ServerProcess m_Server;
};

TEST_F(TlsTest, TheClientStartsUpOverHttpsWhenItTrustsTheServersPrivateCa) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(m_Server.BaseUrl().rfind("https://127.0.0.1:", 0), 0u) << m_Server.BaseUrl();
    ASSERT_EQ(m_Server.TimeUrl().rfind("https://127.0.0.1:", 0), 0u) << m_Server.TimeUrl();
    const auto run = RunClientWith({"--ca-file", m_Certificates.caFile.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("script finished"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("not trusted"), std::string::npos) << run.output;
}

TEST_F(TlsTest, WithoutTheCaTheClientRefusesTheServerAndSaysItsCertificateIsNotTrusted) {
    // The main page is not expected to come here, so the script's wait is cut from 60 to 5.
    WriteFile(m_Data / "script.txt", "wait-for UIMainPage 5\n");
    const auto run = RunClientWith({});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("the server's certificate is not trusted"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("script finished"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tindra::e2e
