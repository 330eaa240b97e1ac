#include "runtime/http_read.h"

#include <windows.h>
#include <wininet.h>

#include <cstdlib>
#include <memory>

#include "runtime/html/address.h"

namespace rt {
namespace {

class NetHandle {
public:
    explicit NetHandle(HINTERNET handle) : handle_(handle) {}
    NetHandle(const NetHandle&) = delete;
    NetHandle& operator=(const NetHandle&) = delete;
    ~NetHandle() {
        if (handle_) InternetCloseHandle(handle_);
    }
    HINTERNET get() const { return handle_; }

private:
    HINTERNET handle_;
};

// What the fetching thread is given and leaves behind. Shared, because a caller that
// gives up at the deadline goes away before the thread does.
struct Fetch {
    std::string url;
    ULONGLONG deadline = 0;  // GetTickCount64 value
    unsigned limitMs = 0;
    bool ok = false;
    std::string body;
};

// Bounds each connect, send and receive; the handles made from the session inherit it.
void LimitEachWait(HINTERNET session, DWORD limitMs) {
    InternetSetOptionA(session, INTERNET_OPTION_CONNECT_TIMEOUT, &limitMs, sizeof limitMs);
    InternetSetOptionA(session, INTERNET_OPTION_SEND_TIMEOUT, &limitMs, sizeof limitMs);
    InternetSetOptionA(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &limitMs, sizeof limitMs);
}

DWORD StatusCode(HINTERNET request) {
    DWORD status = 0, size = sizeof status;
    if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) return 0;
    return status;
}

// The length the head announces, or -1 when it gives none. A body sent in chunks has the
// length of its chunks, whatever else the head says.
long long ContentLength(HINTERNET request) {
    char text[32] = "";
    DWORD size = sizeof text;
    if (HttpQueryInfoA(request, HTTP_QUERY_TRANSFER_ENCODING, text, &size, nullptr)) return -1;
    size = sizeof text;
    if (!HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) return -1;
    char* end = nullptr;
    long long length = std::strtoll(text, &end, 10);
    return end != text && length >= 0 ? length : -1;
}

// Stops at the deadline too, so a server that trickles its body cannot keep us reading,
// and at the size limit, so that one sending without end cannot fill the memory. WinINet
// ends a read quietly when the connection closes early: a body shorter than its head
// announced is a failure, not a page.
bool ReadBody(HINTERNET request, ULONGLONG deadline, std::string& body) {
    long long announced = ContentLength(request);
    if (announced > static_cast<long long>(kHttpSizeLimit)) return false;
    char chunk[8192];
    for (;;) {
        if (GetTickCount64() > deadline) return false;
        DWORD got = 0;
        if (!InternetReadFile(request, chunk, sizeof chunk, &got)) return false;
        if (got == 0) return announced < 0 || body.size() == static_cast<size_t>(announced);
        if (got > kHttpSizeLimit - body.size()) return false;
        body.append(chunk, got);
    }
}

bool IsRedirect(DWORD status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Where a redirect leads, resolved against the address that answered; empty when the
// answer names no web address.
std::string RedirectTarget(HINTERNET request, const std::string& from) {
    DWORD size = 0;
    HttpQueryInfoA(request, HTTP_QUERY_LOCATION, nullptr, &size, nullptr);  // asks for the size only
    std::string location(size, '\0');
    if (size == 0 || !HttpQueryInfoA(request, HTTP_QUERY_LOCATION, &location[0], &size, nullptr)) return {};
    location.resize(size);
    std::string target = html::ResolveAddress(from, location);
    return html::IsWebAddress(target) ? target : std::string();
}

// Redirects are followed here, not by WinINet: Wine's follows a circle of them until the
// time limit passes, and WinINet would follow one to any scheme.
constexpr int kMostRedirects = 10;

void Run(Fetch& fetch) {
    NetHandle session(InternetOpenA("LanzhouMemo", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session.get()) return;
    LimitEachWait(session.get(), fetch.limitMs);
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                        INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_AUTO_REDIRECT;
    std::string url = fetch.url;
    for (int redirects = 0; redirects <= kMostRedirects && !url.empty(); ++redirects) {
        NetHandle request(InternetOpenUrlA(session.get(), url.c_str(), nullptr, 0, flags, 0));
        if (!request.get()) return;
        DWORD status = StatusCode(request.get());
        if (status == 200) {
            fetch.ok = ReadBody(request.get(), fetch.deadline, fetch.body);
            return;
        }
        if (!IsRedirect(status)) return;
        url = RedirectTarget(request.get(), url);
    }
}

DWORD WINAPI FetchThread(void* parameter) {
    std::unique_ptr<std::shared_ptr<Fetch>> fetch(static_cast<std::shared_ptr<Fetch>*>(parameter));
    Run(**fetch);
    return 0;
}

}  // namespace

bool HttpGet(const std::string& url, std::string& body, unsigned limitMs) {
    // WinINet would also open ftp: and file: addresses; only web addresses are wanted.
    if (!html::IsWebAddress(url)) return false;
    auto fetch = std::make_shared<Fetch>();
    fetch->url = url;
    fetch->deadline = GetTickCount64() + limitMs;
    fetch->limitMs = limitMs;
    // The fetch runs on a thread of its own because not every WinINet wait has a
    // time-out (the name lookup has none): at the deadline the caller leaves it behind.
    // The thread owns its handles and its share of the state, and ends by itself once
    // its own waits run out.
    auto* share = new std::shared_ptr<Fetch>(fetch);
    HANDLE thread = CreateThread(nullptr, 0, FetchThread, share, 0, nullptr);
    if (!thread) {
        delete share;
        return false;
    }
    DWORD waited = WaitForSingleObject(thread, limitMs);
    CloseHandle(thread);
    if (waited != WAIT_OBJECT_0 || !fetch->ok) return false;
    body = std::move(fetch->body);
    return true;
}

}  // namespace rt
