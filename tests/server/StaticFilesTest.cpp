/*
 * Checks the server's file routes, /web and /assets, through a small hand-written socket client.
 * The fixture builds a folder with good files and symlinks, puts one file outside it, and points
 * both routes at that folder; the table-driven tests then replay their targets under both
 * prefixes, so the two routes must agree. Good targets must come back with their type and content,
 * while the others get a 404 that does not leak the outside file. Two further tests run a server
 * with default options and check the pages and images it serves from its own folders.
 */
#include <arpa/inet.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/assets/AssetsFolder.h"
#include "tests/server/support/TestServer.h"
#include "tests/support/TempFolder.h"

namespace tindra::server::testing {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempFolder;
using engine::testing::WriteFile;

// Keeps status 0 and empty texts when the connection fails or the answer has no complete head, so
// a test that compares the status fails with a message instead of crashing.
struct RawResponse {
    int status = 0;
    std::string head;
    std::string body;
};

// Sends `target` byte for byte: an HTTP client library may normalise "..", which would hide the fault.
RawResponse RawGet(std::uint16_t port, const std::string& target, const std::string& method = "GET") {
    int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    RawResponse response;
    if (connect(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(socketFd);
        ADD_FAILURE() << "cannot connect";
        return response;
    }
    // "Connection: close" matters here: the read loop below stops only when the server ends the
    // connection or the read fails, so a kept-alive connection would hold it up.
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                          "Content-Length: 0\r\n\r\n";
    EXPECT_EQ(send(socketFd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    std::string text;
    char chunk[4096];
    for (ssize_t size; (size = recv(socketFd, chunk, sizeof(chunk), 0)) > 0;) text.append(chunk, size);
    close(socketFd);
    std::size_t headEnd = text.find("\r\n\r\n");
    // A status line such as "HTTP/1.1 200 OK" has 9 characters before the code, so 12 are needed
    // for the three digits read next.
    if (text.size() < 12 || headEnd == std::string::npos) return response;
    response.status = std::stoi(text.substr(9, 3));
    response.head = text.substr(0, headEnd);
    response.body = text.substr(headEnd + 4);
    return response;
}

/// A web folder with pages, a sub-folder and symlinks, beside a secret file the route must never serve.
class StaticFilesTest : public ::testing::Test {
protected:
    StaticFilesTest() {
        fs::create_directories(m_Root / "web/sub");
        WriteFile(m_Root / "web/page.html", "<p>page</p>");
        WriteFile(m_Root / "web/style.css", "p {}");
        WriteFile(m_Root / "web/sub/pic.png", "PNG");
        WriteFile(m_Root / "web/data.bin", "bytes");
        WriteFile(m_Root / "secret.txt", "secret");
        // Two links lead out of the served folder, one to a file and one to a directory. The third
        // stays inside and must still be served.
        fs::create_symlink(m_Root / "secret.txt", m_Root / "web/out.txt");
        fs::create_symlink(m_Root.Path(), m_Root / "web/outdir");
        fs::create_symlink(m_Root / "web/page.html", m_Root / "web/inside.html");
        std::string folder = (m_Root / "web").string();
        m_Server.emplace([folder](GameServerOptions& options) {
            options.webDir = folder;
            // Both routes get the same folder, so one table of targets can test them both.
            options.assetsDir = folder;
        });
    }

    /// GET of `target` ("/web/...") under each route that serves the folder.
    template <typename Check>
    void ForEachRoute(const std::string& target, Check check) {
        for (const std::string prefix : {"/web", "/assets"}) {
            // Swaps the first four characters: "/web/page.html" is asked for as itself and then as
            // "/assets/page.html". A target outside "/web", such as "/secret.txt", goes out
            // unchanged in both rounds.
            std::string routed = target.starts_with("/web") ? prefix + target.substr(4) : target;
            check(RawGet(m_Server->Server().Ports().port, routed), routed);
        }
    }

    // Declared before the server so that it outlives it: members are destroyed in reverse order,
    // and the server's routes point into this folder.
    TempFolder m_Root;
    // Stays empty until the constructor body has filled the folder, and is then built in place
    // with its options.
    std::optional<TestServer> m_Server;
};

TEST_F(StaticFilesTest, ServesFilesOfTheFolderWithTheirContentType) {
    struct Case {
        const char* target;
        const char* type;
        const char* body;
    };
    // "%70" is an encoded "p", so the fourth case shows that the path is decoded before the
    // lookup. The last one reaches page.html through the link that stays inside the folder.
    for (const Case& each : {Case{"/web/page.html", "text/html; charset=utf-8", "<p>page</p>"},
                             Case{"/web/style.css", "text/css; charset=utf-8", "p {}"},
                             Case{"/web/sub/pic.png", "image/png", "PNG"},
                             Case{"/web/%70age.html", "text/html; charset=utf-8", "<p>page</p>"},
                             Case{"/web/inside.html", "text/html; charset=utf-8", "<p>page</p>"}}) {
        ForEachRoute(each.target, [&each](const RawResponse& response, const std::string& target) {
            EXPECT_EQ(response.status, 200) << target;
            // This is a plain text search in the head, so the case of the header name and the
            // single space after the colon both count.
            EXPECT_NE(response.head.find(std::string("Content-Type: ") + each.type), std::string::npos)
                << target << "\n"
                << response.head;
            EXPECT_EQ(response.body, each.body) << target;
        });
    }
}

TEST_F(StaticFilesTest, RefusesEveryPathThatLeavesTheFolderOrIsNotAPlainFile) {
    // Begins with a slash, which gives one target a doubled slash after "/web/" and another an
    // encoded one. Joining paths with std::filesystem lets an absolute right-hand side replace the
    // folder, and these two targets would then reach the secret.
    std::string absolute = (m_Root / "secret.txt").string();
    // Dot segments are refused even where they resolve to a file inside the folder, as in
    // "/web/sub/../page.html". "%5C" is a backslash, and "%00" is a zero byte that would cut a C
    // string down to "page.html". data.bin is a regular file inside the folder, yet it must get a
    // 404 too, unlike the .html, .css and .png files.
    for (const std::string& target : {std::string("/web/../secret.txt"),
                                      std::string("/web/%2e%2e/secret.txt"),
                                      std::string("/web/%2E./secret.txt"),
                                      std::string("/web/.%2E/secret.txt"),
                                      std::string("/web/sub/%2e%2e/%2e%2e/secret.txt"),
                                      std::string("/web/sub/../page.html"),
                                      std::string("/web/./page.html"),
                                      std::string("/web/%2e/page.html"),
                                      std::string("/web//page.html"),
                                      std::string("/web/") + absolute,
                                      std::string("/web/%2F") + absolute.substr(1),
                                      std::string("/web/out.txt"),
                                      std::string("/web/outdir/secret.txt"),
                                      std::string("/web/sub%5C..%5C..%5Csecret.txt"),
                                      std::string("/web/page.html%00.png"),
                                      std::string("/web/"),
                                      std::string("/web/sub"),
                                      std::string("/web/data.bin"),
                                      std::string("/web/missing.html"),
                                      std::string("/secret.txt")}) {
        ForEachRoute(target, [](const RawResponse& response, const std::string& routed) {
            EXPECT_EQ(response.status, 404) << routed;
            // The word is the whole content of the outside file and also part of several targets,
            // so an error page that repeated the path would fail here as well.
            EXPECT_EQ(response.body.find("secret"), std::string::npos) << routed;
        });
    }
    // GET serves this same path with 200, so the method alone makes the difference.
    EXPECT_EQ(RawGet(m_Server->Server().Ports().port, "/web/page.html", "POST").status, 404)
        << "the route answers GET only";
}

TEST(StaticFiles, TheDefaultFolderHoldsThePolicyPages) {
    TestServer server;
    EXPECT_EQ(server.Server().WebUrl(),
              "http://127.0.0.1:" + std::to_string(server.Server().Ports().port) + "/web");
    for (const char* page : {"term.html", "privacy.html"}) {
        RawResponse response = RawGet(server.Server().Ports().port, std::string("/web/") + page);
        EXPECT_EQ(response.status, 200) << page;
        EXPECT_NE(response.head.find("Content-Type: text/html; charset=utf-8"), std::string::npos) << page;
        EXPECT_NE(response.body.find("<meta name=\"viewport\""), std::string::npos) << page;
        EXPECT_NE(response.body.find("Tindra"), std::string::npos) << page;
        // Looks for the bare text, so even a link or a written-out URL in the page fails the test,
        // not just a script or image loaded from one.
        EXPECT_EQ(response.body.find("http"), std::string::npos) << page << " loads nothing from elsewhere";
    }
    EXPECT_TRUE(server.ErrorLines().empty());
}

TEST(StaticFiles, TheDefaultAssetsFolderServesTheDownloadableBackgroundsAsCatalogued) {
    TestServer server;
    const std::uint16_t port = server.Server().Ports().port;
    EXPECT_EQ(server.Server().AssetsUrl(), "http://127.0.0.1:" + std::to_string(port) + "/assets");
    // The URL has no "Addressables" part: what is asked for as "/assets/Remote/..." is compared
    // with the file under that sub-folder on disk.
    const fs::path addressables = engine::AssetsFolder::Current() / "Addressables";
    for (const char* name : {"11.jpg", "12.jpg", "13.jpg"}) {
        const std::string file = std::string("Remote/Textures/ScratherTextures/BG/") + name;
        RawResponse response = RawGet(port, "/assets/" + file);
        EXPECT_EQ(response.status, 200) << file;
        EXPECT_NE(response.head.find("Content-Type: image/jpeg"), std::string::npos) << response.head;
        // Compares the whole image with the file, so a body cut short or altered on the way fails
        // even with a 200.
        EXPECT_EQ(response.body, engine::testing::ReadFile(addressables / file)) << file;
    }
    EXPECT_TRUE(server.ErrorLines().empty());
}

}  // namespace
}  // namespace tindra::server::testing
