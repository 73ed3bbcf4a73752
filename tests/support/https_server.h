#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "net/test_socket.h"

struct ssl_ctx_st;

namespace tamwick {

// A loopback HTTPS server with a fresh certificate for "localhost", which web requests trust from then on.
class HttpsServer {
public:
    HttpsServer();

    std::string Host(std::string_view name = "localhost") const;
    // Waits for one request, answers it and returns it.
    std::string Serve(int status, const std::string& body, size_t missingBytes = 0) const;

protected:
    const std::filesystem::path m_Folder;

private:
    const TestSocket m_Listener = TestSocket::Listen();
    const std::shared_ptr<ssl_ctx_st> m_Tls;
};

}  // namespace tamwick
