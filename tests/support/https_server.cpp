/*
 * Answers HTTPS requests on a loopback port, one connection for each call of Serve. The
 * constructor makes a key and a self-signed certificate, gives both to the TLS context, and writes
 * the certificate to a file that web requests are told to trust. It needs a running test's
 * temporary folder, which goes when that test ends.
 */
#include "support/https_server.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <csignal>

#include "engine/net/web_request.h"
#include "support/frames.h"

namespace tamwick {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

HttpsServer::HttpsServer() : m_Folder(MakeTempFolder()), m_Tls(SSL_CTX_new(TLS_server_method()), SSL_CTX_free) {
    // Writing to a connection that the client has closed would otherwise end the process.
    std::signal(SIGPIPE, SIG_IGN);
    const Owned<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const Owned<X509> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, AsBytes("localhost").data(), -1, -1, 0);
    // Issuer and subject are the same, so the certificate can serve as its own authority.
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
    // Keeps a proxy set in the environment out of the way of loopback requests.
    setenv("no_proxy", "*", 1);
}

std::string HttpsServer::Host(std::string_view name) const { return fmt::format("{}:{}", name, m_Listener.Port()); }

std::string HttpsServer::Serve(int status, const std::string& body, size_t missingBytes) const {
    // One read fills at most these 4096 bytes; the returned string keeps that length, with NULs
    // after the request, or NULs alone if the handshake fails.
    std::string request(4096, '\0');
    const TestSocket client = m_Listener.Accept();
    const Owned<SSL> tls(SSL_new(m_Tls.get()), SSL_free);
    SSL_set_fd(tls.get(), client.Descriptor());
    if (SSL_accept(tls.get()) == 1 && SSL_read(tls.get(), request.data(), request.size()) > 0) {
        // A body of 3 bytes with 2 missing announces 5 and sends 3, which gives the client an
        // answer cut short.
        const std::string response =
            fmt::format("HTTP/1.1 {} X\r\nContent-Length: {}\r\n\r\n{}", status, body.size() + missingBytes, body);
        SSL_write(tls.get(), response.data(), response.size());
    }
    return request;
}

}  // namespace tamwick
