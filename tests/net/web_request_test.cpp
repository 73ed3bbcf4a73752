#include "engine/net/web_request.h"

#include <gmock/gmock.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <csignal>

#include "engine/base/files.h"
#include "net/http_mgr.h"
#include "net/test_socket.h"
#include "support/frames.h"
#include "support/logged.h"

namespace tamwick {
namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// A loopback HTTPS server with a fresh certificate for "localhost".
class Https : public testing::Test {
protected:
    Https() {
        std::signal(SIGPIPE, SIG_IGN);
        const Owned<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        const Owned<X509> certificate(X509_new(), X509_free);
        X509_NAME* name = X509_get_subject_name(certificate.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, AsBytes("localhost").data(), -1, -1, 0);
        X509_set_issuer_name(certificate.get(), name);
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
        X509_set_pubkey(certificate.get(), key.get());
        X509_sign(certificate.get(), key.get(), EVP_sha256());
        SSL_CTX_use_certificate(m_Tls.get(), certificate.get());
        SSL_CTX_use_PrivateKey(m_Tls.get(), key.get());

        const Owned<BIO> pem(BIO_new_file((m_Folder / "trusted.pem").c_str(), "w"), BIO_free_all);
        PEM_write_bio_X509(pem.get(), certificate.get());
        WebRequest::SetTrustedAuthorities(m_Folder / "trusted.pem");
        setenv("no_proxy", "*", 1);
    }

    std::string Host(std::string_view name = "localhost") { return fmt::format("{}:{}", name, m_Listener.Port()); }

    // Serves the one request that is on its way, and returns it.
    std::string Answer(int status, const std::string& body, size_t missingBytes = 0) {
        std::string request(4096, '\0');
        {
            const TestSocket client = m_Listener.Accept();
            const Owned<SSL> tls(SSL_new(m_Tls.get()), SSL_free);
            SSL_set_fd(tls.get(), client.Descriptor());
            if (SSL_accept(tls.get()) == 1 && SSL_read(tls.get(), request.data(), request.size()) > 0) {
                const std::string response = fmt::format("HTTP/1.1 {} X\r\nContent-Length: {}\r\n\r\n{}", status,
                                                         body.size() + missingBytes, body);
                SSL_write(tls.get(), response.data(), response.size());
            }
        }
        WebRequest::WaitForAll();
        return request;
    }

    const std::filesystem::path m_Folder = MakeTempFolder();
    const TestSocket m_Listener = TestSocket::Listen();
    const Owned<SSL_CTX> m_Tls{SSL_CTX_new(TLS_server_method()), SSL_CTX_free};
};

TEST_F(Https, ADownloadReplacesItsFileOnlyWhenItIsWhole) {
    const auto file = m_Folder / "bundle";
    const WebRequest whole("https://" + Host(), file);
    Answer(200, "first");
    EXPECT_EQ(whole.Error(), "");
    EXPECT_EQ(whole.DownloadedBytes(), 5);
    EXPECT_EQ(whole.Progress(), 1);

    const WebRequest cut("https://" + Host(), file);
    Answer(200, "sec", 3);
    EXPECT_TRUE(cut.Failed());
    EXPECT_EQ(AsText(Files::Read(file).value()), "first");
}

TEST_F(Https, NothingButACheckedCertificateWillDo) {
    const WebRequest wrongName("https://" + Host("127.0.0.1"));
    Answer(200, "x");
    EXPECT_TRUE(wrongName.Failed());

    WebRequest::SetTrustedAuthorities({});
    const WebRequest untrusted("https://" + Host());
    Answer(200, "x");
    EXPECT_THAT(untrusted.Error(), testing::HasSubstr("certificate"));

    for (const std::string& url : {"http://" + Host(), "file://" + (m_Folder / "trusted.pem").string()}) {
        const WebRequest plain(url);
        WebRequest::WaitForAll();
        EXPECT_THAT(plain.Error(), testing::HasSubstr("not supported")) << url;
    }
}

TEST_F(Https, TheAccountQueryCallsBackOnlyWithAnAnswer) {
    HttpMgr::accountService = {Host(), "town"};
    std::vector<std::string> names;
    const std::pair<int, std::string> answers[] = {
        {200, R"({"name": "Ann", "age": 3})"}, {404, R"({"name": "Lost"})"}, {200, "not JSON"}, {200, "{}"}};
    for (const auto& [status, body] : answers) {
        HttpMgr::instance().BeginHttpGetQZRes(42, {Forever, [&](const QZRes& res) { names.push_back(res.name); }});
        RunFrames(2);
        EXPECT_THAT(Answer(status, body),
                    testing::StartsWith("GET /release/qz/account/api/?client_id=town&openid=42 "));
        RunFrames(2);
    }
    EXPECT_THAT(names, testing::ElementsAre("Ann", ""));
    EXPECT_TRUE(WasLogged("404"));
}

}  // namespace
}  // namespace tamwick
