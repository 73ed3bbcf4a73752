/*
 * Runs each HTTPS download on its own thread, into memory or a file, while the owner polls it.
 * libcurl is opened once, by the first request. The thread updates atomic counters as data
 * arrives, then stores the error and sets `done`; until then the accessors hold back the error and
 * the body. Destroying a request makes curl's progress callback stop the transfer, and waits for
 * the thread. The authorities have to be set before a request is made, since each transfer copies
 * their path at its start.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <atomic>
#include <fstream>
#include <thread>

namespace tamwick {
namespace {

constexpr long kConnectTimeOutSeconds = 30;
// Goes with a limit of one byte a second: a transfer that stands still this long fails, while a
// slow one that keeps moving may take as long as it needs.
constexpr long kStallTimeOutSeconds = 30;
constexpr long kMaxRedirects = 5;
constexpr size_t kMaxBodyInMemory = 64 << 20;

std::filesystem::path g_TrustedAuthorities;
// Transfers whose threads have not finished, whether or not their results have been read.
std::atomic<int> g_Running = 0;

// libcurl and the two dozen libraries that it needs (for TLS, Kerberos, LDAP, SSH...) take milliseconds of every
// start to load and link, and a start whose bundles are current makes no web request. So the game is not linked
// with it, and opens it for the first request.
struct Curl {
    // decltype takes only the types from curl's header, so the linker needs none of these
    // functions.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    std::string failure;  // why the library cannot be used; then the rest is null

    static const Curl& Get() {
        // Initialised once, even if several threads ask together. A failure is kept too, so later
        // requests report it without another attempt.
        static const Curl curl = Open();
        return curl;
    }

    static Curl Open() {
        Curl curl;
        // Never closed, as curl's global state lives in it.
        void* const library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) return {.failure = fmt::format("Cannot load libcurl: {}", dlerror())};
        const auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            if (!function && curl.failure.empty()) curl.failure = fmt::format("libcurl lacks {}", name);
        };
        find(curl.global_init, "curl_global_init");
        find(curl.easy_init, "curl_easy_init");
        find(curl.easy_setopt, "curl_easy_setopt");
        find(curl.easy_perform, "curl_easy_perform");
        find(curl.easy_strerror, "curl_easy_strerror");
        find(curl.easy_cleanup, "curl_easy_cleanup");
        if (curl.failure.empty() && curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            curl.failure = "Cannot start libcurl";
        }
        return curl.failure.empty() ? curl : Curl{.failure = curl.failure};
    }
};

}  // namespace

// The work of one request, on a thread of its own. The results belong to that thread until `done` is set.
class WebRequest::Transfer {
public:
    Transfer(std::string url, std::filesystem::path file) : m_Url(std::move(url)), m_File(std::move(file)) {
        // Counted before the thread starts, so that a WaitForAll right after this cannot miss it.
        // The thread starts in the body, when all other members are ready for it.
        ++g_Running;
        m_Thread = std::jthread([this] {
            error = m_File.empty() ? Perform() : PerformToFile();
            // Set after the error and the body are complete, as it is what lets the owner's thread
            // read them.
            done = true;
            --g_Running;
            g_Running.notify_all();
        });
    }
    // The flag is set before the members go; m_Thread goes first and joins, which ends once
    // OnProgress has seen the flag.
    ~Transfer() { m_Abandoned = true; }

    std::atomic<bool> done = false;
    std::atomic<uint64_t> downloaded = 0;
    std::atomic<uint64_t> total = 0;
    std::string error;
    Bytes body;

private:
    std::string Perform();
    std::string PerformToFile();
    static size_t OnData(char* data, size_t, size_t size, void* transfer);
    static int OnProgress(void* transfer, curl_off_t total, curl_off_t, curl_off_t, curl_off_t);

    const std::string m_Url;
    const std::filesystem::path m_File;
    // Copied on the thread that makes the request, so a later SetTrustedAuthorities does not
    // disturb a running transfer.
    const std::filesystem::path m_Authorities = g_TrustedAuthorities;
    std::ofstream m_Output;
    std::atomic<bool> m_Abandoned = false;
    std::jthread m_Thread;  // Last, so that it is joined before anything else goes.
};

std::string WebRequest::Transfer::Perform() {
    const Curl& library = Curl::Get();
    if (!library.failure.empty()) return library.failure;
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(library.easy_init(), library.easy_cleanup);
    if (!curl) return "Cannot start a web request";

    // Starts empty, since curl may fail without writing a message; the general text for the code
    // is used then.
    char details[CURL_ERROR_SIZE] = "";
    // curl's setter is variadic and reads numbers as long, so they must be passed as long: hence
    // 1L and the constants' type.
    const auto set = [&](CURLoption option, auto value) { library.easy_setopt(curl.get(), option, value); };
    set(CURLOPT_URL, m_Url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "https");  // Redirects included.
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_FAILONERROR, 1L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT, kConnectTimeOutSeconds);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, kStallTimeOutSeconds);
    set(CURLOPT_ERRORBUFFER, details);
    set(CURLOPT_WRITEFUNCTION, OnData);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, OnProgress);
    set(CURLOPT_XFERINFODATA, this);
    // The directory is cleared so that curl takes authorities from the given file alone.
    if (!m_Authorities.empty()) {
        set(CURLOPT_CAINFO, m_Authorities.c_str());
        set(CURLOPT_CAPATH, nullptr);
    }

    const CURLcode result = library.easy_perform(curl.get());
    if (result == CURLE_OK) return "";
    // What arrived before the failure is dropped, so a failed request has an empty body.
    body.clear();
    return *details ? details : library.easy_strerror(result);
}

std::string WebRequest::Transfer::PerformToFile() {
    // Written next to the target and renamed when complete, so a failed download leaves an earlier
    // file as it was.
    const std::filesystem::path partial = m_File.string() + ".part";
    m_Output.open(partial, std::ios::binary);
    // If the file did not open, nothing is fetched, and the stream's state yields the error below.
    std::string failure = m_Output ? Perform() : "";
    // Closing comes before the check, because the last buffered bytes are written here and may
    // fail.
    m_Output.close();

    std::error_code fileError;
    if (failure.empty() && m_Output) std::filesystem::rename(partial, m_File, fileError);
    if (failure.empty() && (!m_Output || fileError)) failure = "Cannot write " + m_File.string();
    std::filesystem::remove(partial, fileError);
    return failure;
}

// curl takes a returned count other than `size` as a failed write and ends the transfer.
size_t WebRequest::Transfer::OnData(char* data, size_t, size_t size, void* transfer) {
    Transfer& self = *static_cast<Transfer*>(transfer);
    self.downloaded += size;
    if (self.m_Output.is_open()) return self.m_Output.write(data, size) ? size : 0;
    // The count already includes this piece: exactly 64 MiB is accepted, and one byte more fails
    // before it is stored.
    if (self.downloaded > kMaxBodyInMemory) return 0;
    self.body.insert(self.body.end(), data, data + size);
    return size;
}

int WebRequest::Transfer::OnProgress(void* transfer, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
    Transfer& self = *static_cast<Transfer*>(transfer);
    self.total = total;
    // Anything but zero makes curl stop.
    return self.m_Abandoned;
}

WebRequest::WebRequest(std::string url) : WebRequest(std::move(url), {}) {}

WebRequest::WebRequest(std::string url, std::filesystem::path file) {
    Curl::Get();  // on this thread, before any transfer's, since curl's global start is not safe to run beside others
    m_Transfer = std::make_unique<Transfer>(std::move(url), std::move(file));
}

WebRequest::~WebRequest() = default;

bool WebRequest::Done() const { return m_Transfer->done; }

float WebRequest::Progress() const {
    // A finished download counts as whole even if the server never told its size, which leaves the
    // total at 0.
    if (Done() && !Failed()) return 1;
    const uint64_t total = m_Transfer->total;
    return total == 0 ? 0 : std::min(1.f, static_cast<float>(DownloadedBytes()) / total);
}

uint64_t WebRequest::DownloadedBytes() const { return m_Transfer->downloaded; }

std::string_view WebRequest::Error() const { return Done() ? m_Transfer->error : std::string_view(); }

// A view into the transfer, good only as long as the request lives.
ByteView WebRequest::Body() const { return Done() ? m_Transfer->body : ByteView(); }

void WebRequest::SetTrustedAuthorities(std::filesystem::path pemFile) { g_TrustedAuthorities = std::move(pemFile); }

// Each wait ends when the count differs from the value just read, so a drop from 2 to 1 only leads
// to another round.
void WebRequest::WaitForAll() {
    while (const int running = g_Running) g_Running.wait(running);
}

}  // namespace tamwick
