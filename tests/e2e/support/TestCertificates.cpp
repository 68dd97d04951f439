/*
 * Builds a throwaway certificate chain by running the openssl command three times: a self-signed
 * CA, a server key with its signing request, then the certificate the CA signs from that request.
 * Each step reads files the one before it wrote, so the order is fixed.
 */
#include "tests/e2e/support/TestCertificates.h"

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace tindra::e2e {
namespace {

void RunOpenSsl(std::vector<std::string> args) {
    // The program name becomes argv[0], which leaves the subcommand in args[1] for the error text.
    args.insert(args.begin(), "openssl");
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Standard error copies descriptor 1, so this must follow the redirection to /dev/null.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The spawn result is tested first, so waitpid runs only for a child that exists.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("openssl " + args[1] + " failed");
}

}  // namespace

TestCertificates MakeTestCertificates(const std::filesystem::path& folder) {
    TestCertificates made{folder / "ca.pem", folder / "server.pem", folder / "server.key"};
    const auto caKey = (folder / "ca.key").string();
    const auto request = (folder / "server.csr").string();
    const auto extensions = folder / "server.ext";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // openssl reads it.
    std::ofstream(extensions) << "basicConstraints=CA:FALSE\n"
                                 "keyUsage=digitalSignature\n"
                                 "extendedKeyUsage=serverAuth\n"
                                 "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
    // -nodes leaves the key unencrypted, so openssl asks for no passphrase.
    RunOpenSsl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                "-keyout", caKey, "-out", made.caFile.string(), "-days", "2", "-subj", "/CN=Tindra Test CA"});
    RunOpenSsl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                made.keyFile.string(), "-out", request, "-subj", "/CN=localhost"});
    RunOpenSsl({"x509", "-req", "-in", request, "-CA", made.caFile.string(), "-CAkey", caKey,
                "-CAcreateserial", "-out", made.certificateFile.string(), "-days", "2", "-extfile",
                extensions.string()});
    return made;
}

}  // namespace tindra::e2e
