#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/bytes.h"

namespace tamwick {

// One GET of an https address, with the certificate checked. It runs in the background; poll it from a sequence:
//     WebRequest request(url);
//     co_await Until{[&] { return request.Done(); }};
// Destroying it abandons the transfer.
class WebRequest {
public:
    explicit WebRequest(std::string url);
    // Writes the body to `file` instead of keeping it. A failure leaves an older file as it was.
    WebRequest(std::string url, std::filesystem::path file);
    ~WebRequest();

    bool Done() const;
    // From 0 to 1; it stays 0 while the size is unknown.
    float Progress() const;
    uint64_t DownloadedBytes() const;

    // These are empty until it is done. An HTTP status of 400 or more is a failure.
    bool Failed() const { return !Error().empty(); }
    std::string_view Error() const;
    ByteView Body() const;

    // Trusts the authorities in this PEM file instead of the system's, for a private bundle server and for tests.
    static void SetTrustedAuthorities(std::filesystem::path pemFile);
    // Blocks until no request is running, so that a run on a virtual clock repeats exactly.
    static void WaitForAll();

private:
    class Transfer;
    std::unique_ptr<Transfer> m_Transfer;
};

}  // namespace tamwick
