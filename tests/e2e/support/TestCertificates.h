#pragma once

#include <filesystem>

namespace tindra::e2e {

/// A private CA and a server certificate it signed for 127.0.0.1 and localhost, as PEM files.
struct TestCertificates {
    std::filesystem::path caFile;
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;
};

/// Makes fresh ones in `folder` with the `openssl` command; throws std::runtime_error when it fails.
TestCertificates MakeTestCertificates(const std::filesystem::path& folder);

}  // namespace tindra::e2e
