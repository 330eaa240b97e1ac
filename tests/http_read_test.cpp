/*
 * Checks rt::HttpReadFile and rt::HttpGet against an HttpTestServer on the local machine, which
 * either maps paths to replies of a status, a body and an optional delay, or is given through
 * serve a whole raw answer for a path. Most cases preset the body to "untouched", so a failed read
 * is shown to leave it unchanged, while a successful one must deliver the body exactly. Timed
 * wraps a call to measure it, and the time checks bound how long a refused connection, a silent
 * server, a slow answer or a broken one may take.
 */
#include "support/http_test_server.h"

#include <gtest/gtest.h>

#include "runtime/http_read.h"
#include "runtime/services.h"

namespace {

using Reply = HttpTestServer::Reply;

// Milliseconds the call takes.
template <typename F>
ULONGLONG Timed(F call) {
    // GetTickCount64 does not wrap, so the difference is the elapsed milliseconds.
    ULONGLONG start = GetTickCount64();
    call();
    return GetTickCount64() - start;
}

// Repeatable bytes for bodies that must come back unchanged as binary; i = 0 gives a zero byte, so
// NULs are among them.
std::string Binary(size_t size) {
    std::string bytes(size, '\0');
    // i / 251 shifts the pattern by one every 251 bytes; at i = 251 the value is 1757 + 1 = 1758,
    // which truncates to the byte 222.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

TEST(HttpRead, StatusDecidesWhetherTheBodyComesBack) {
    // Multibyte text and a CRLF line end, which must come back exactly as sent.
    const std::string manifest = "1.1【↑更新↑】真【↑更新↑】说明\r\n第二行【↑更新↑】http://example.com/";
    HttpTestServer server({
        {"/app/qzbwl/qzbwl.txt", Reply{200, manifest}},
        {"/big", Reply{200, Binary(3 * 1024 * 1024 + 17)}},
        {"/empty", Reply{200, ""}},
        {"/error", Reply{500, "server error page"}},
        {"/moved", Reply{301, "moved page"}},
    });
    ASSERT_TRUE(server.running());
    // Only a 200 answer counts: a path the server lacks, a 500 and a 301 given as a plain reply
    // all fail even though they carry a body; the big body is 3 MiB plus 17 bytes.
    const struct {
        const char* path;
        bool ok;
        std::string body;
    } cases[] = {
        {"/app/qzbwl/qzbwl.txt", true, manifest},
        {"/big", true, Binary(3 * 1024 * 1024 + 17)},
        {"/empty", true, ""},
        {"/missing", false, "untouched"},
        {"/error", false, "untouched"},
        {"/moved", false, "untouched"},
    };
    for (const auto& c : cases) {
        std::string body = "untouched";
        EXPECT_EQ(rt::HttpReadFile(server.url(c.path), body), c.ok) << c.path;
        // EXPECT_TRUE with the size rather than EXPECT_EQ, so a failure does not print megabytes
        // of body.
        EXPECT_TRUE(body == c.body) << c.path << " gave " << body.size() << " bytes";
    }
}

// Answers as a server may send them. A body that ends before the length its head gave
// is a failed read, as is a redirect that leads round in a circle or away from the web;
// a body that the closing connection ends is whole, and a redirect is followed.
TEST(HttpRead, OnlyAWholeAnswerCountsAsRead) {
    // Connection: close lets the server end a body that has no length by closing the connection.
    const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    // A cut body, a redirect to itself, and a redirect to ftp fail; with both chunked encoding and
    // a Content-Length of 50, the chunks decide and only "ok" is read; the hop's Location "sized"
    // is relative and resolves against /hop to /sized.
    const struct {
        const char* path;
        std::string raw;
        bool ok;
        std::string body;
    } cases[] = {
        {"/cut", head + "Content-Length: 100\r\n\r\nonly part of it", false, "untouched"},
        {"/loop", "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", false,
         "untouched"},
        {"/to-ftp", "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/x\r\nContent-Length: 0\r\n\r\n", false,
         "untouched"},
        {"/unsized", head + "\r\nto the end of the connection", true, "to the end of the connection"},
        {"/chunks", head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n", true,
         "hello world"},
        {"/chunks-and-length", head + "Content-Length: 50\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
         true, "ok"},
        {"/sized", head + "Content-Length: 5\r\n\r\nexact", true, "exact"},
        {"/hop", "HTTP/1.1 302 Found\r\nLocation: sized\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", true,
         "exact"},
    };
    HttpTestServer server;
    // Each path is served its case's raw answer.
    for (const auto& c : cases) server.serve(c.path, 200, "", 0, c.raw);
    ASSERT_TRUE(server.running());
    for (const auto& c : cases) {
        std::string body = "untouched";
        bool ok = false;
        ULONGLONG elapsed = Timed([&] { ok = rt::HttpReadFile(server.url(c.path), body); });
        EXPECT_EQ(ok, c.ok) << c.path;
        EXPECT_EQ(body, c.body) << c.path;
        // Every answer must settle within five seconds, so a cut or looping answer fails instead
        // of hanging.
        EXPECT_LT(elapsed, 5000u) << c.path;
    }
}

// A server may send without end; what goes past the limit is refused, whether its head
// announces it or not, and the limit itself is still read.
TEST(HttpRead, BodiesPastTheSizeLimitAreRefused) {
    const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    // A body of exactly kHttpSizeLimit bytes is the largest that is accepted.
    const std::string most = Binary(rt::kHttpSizeLimit);
    HttpTestServer server;
    server.serve("/most", 200, most);
    // One byte past the limit with no length in the head, so only reading the body can find it too
    // long.
    server.serve("/over", 200, "", 0, head + "\r\n" + most + "x");
    // The head announces 4000000000 bytes though only a few follow; this must fail as well.
    server.serve("/announced", 200, "", 0, head + "Content-Length: 4000000000\r\n\r\nstart of it");
    ASSERT_TRUE(server.running());
    for (const char* path : {"/over", "/announced"}) {
        std::string body = "untouched";
        EXPECT_FALSE(rt::HttpReadFile(server.url(path), body)) << path;
        EXPECT_TRUE(body == "untouched") << path << " gave " << body.size() << " bytes";
    }
    std::string body;
    EXPECT_TRUE(rt::HttpReadFile(server.url("/most"), body));
    EXPECT_TRUE(body == most) << body.size() << " bytes";
}

TEST(HttpRead, EveryReadReachesTheServerAndAsksPastCaches) {
    HttpTestServer server({{"/a", Reply{200, "x"}}});
    std::string body;
    ASSERT_TRUE(rt::HttpReadFile(server.url("/a"), body));
    ASSERT_TRUE(rt::HttpReadFile(server.url("/a"), body));
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const std::string& head : requests) {
        // rfind at position 0 is a starts-with check on the request line.
        EXPECT_EQ(head.rfind("GET /a ", 0), 0u) << head;
        // Each request carries no-cache somewhere in its head, and two requests reaching the
        // server show no cached copy was used.
        EXPECT_NE(head.find("no-cache"), std::string::npos) << head;
    }
}

TEST(HttpRead, AnAnswerWithinTheLimitIsWaitedFor) {
    // This reply comes after a 1500 ms wait, inside the time limit.
    HttpTestServer server({{"/slow", Reply{200, "late", 1500}}});
    std::string body;
    EXPECT_TRUE(rt::HttpReadFile(server.url("/slow"), body));
    EXPECT_EQ(body, "late");
}

TEST(HttpRead, RefusedConnectionFailsAtOnce) {
    std::string body = "untouched";
    // A port nothing listens on, so the connection is refused rather than left waiting, and the
    // read must fail within two seconds.
    const std::string url = "http://127.0.0.1:" + std::to_string(HttpTestServer::UnusedPort()) + "/a";
    ULONGLONG elapsed = Timed([&] { EXPECT_FALSE(rt::HttpReadFile(url, body)); });
    EXPECT_LT(elapsed, 2000u);
    EXPECT_EQ(body, "untouched");
}

TEST(HttpRead, OnlyWebAddressesAreRead) {
    // An ftp address, a file address, a bare path and an empty string all fail.
    for (const char* url : {"ftp://127.0.0.1/a", "file:///C:/windows/win.ini", "C:\\windows\\win.ini", ""}) {
        std::string body;
        EXPECT_FALSE(rt::HttpReadFile(url, body)) << url;
    }
}

TEST(HttpRead, ServerThatNeverAnswersIsAbandonedAfterTheTimeLimit) {
    HttpTestServer server({{"/silent", Reply{200, "never", HttpTestServer::kNeverAnswer}}});
    std::string body = "untouched";
    ULONGLONG elapsed = Timed([&] { EXPECT_FALSE(rt::HttpReadFile(server.url("/silent"), body)); });
    // The silent server is given up on close to the time limit: no sooner than 500 ms before it
    // and within 1500 ms after.
    EXPECT_GE(elapsed, rt::kHttpTimeLimitMs - 500);
    EXPECT_LT(elapsed, rt::kHttpTimeLimitMs + 1500);
    EXPECT_EQ(body, "untouched");
    // Only one request reached the server, so a read that timed out is not repeated.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(HttpRead, ShorterLimitIsKeptToo) {
    HttpTestServer server({{"/silent", Reply{200, "never", HttpTestServer::kNeverAnswer}}});
    std::string body;
    // HttpGet takes its own time limit; 1000 ms here must end between 900 and 2500 ms.
    ULONGLONG elapsed = Timed([&] { EXPECT_FALSE(rt::HttpGet(server.url("/silent"), body, 1000)); });
    EXPECT_GE(elapsed, 900u);
    EXPECT_LT(elapsed, 2500u);
}

}  // namespace
