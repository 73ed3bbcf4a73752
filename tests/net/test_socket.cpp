/*
 * Wraps a blocking TCP socket on the loopback address, so that a test can act as client or server.
 * Descriptors enter through the private constructor, which checks them and sets their options, and
 * the destructor closes them. Receiving gathers bytes in a frame reader until a message is whole.
 */
#include "net/test_socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace tamwick {
namespace {

// Reads errno, so it must wrap the system call directly, with nothing in between that could change
// it.
int Checked(ssize_t result) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), "test socket");
    return static_cast<int>(result);
}

sockaddr_in Loopback(uint16_t port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

}  // namespace

TestSocket::TestSocket(int descriptor) : m_Descriptor(Checked(descriptor)) {
    const timeval patience{.tv_sec = 10};
    const int on = 1;
    // Without this a silent peer would hang the test. After ten seconds recv fails instead, and
    // Checked throws.
    setsockopt(m_Descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    setsockopt(m_Descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Leaves -1 behind so that the old object closes nothing, and takes along the bytes not yet
// unpacked.
TestSocket::TestSocket(TestSocket&& other) noexcept
    : m_Descriptor(std::exchange(other.m_Descriptor, -1)), m_Frames(std::move(other.m_Frames)) {}

TestSocket::~TestSocket() {
    if (m_Descriptor >= 0) close(m_Descriptor);
}

TestSocket TestSocket::ConnectTo(uint16_t port) {
    TestSocket client(socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address = Loopback(port);
    Checked(connect(client.m_Descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    return client;
}

TestSocket TestSocket::Listen() {
    TestSocket listener(socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address = Loopback(0);
    Checked(bind(listener.m_Descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    Checked(listen(listener.m_Descriptor, SOMAXCONN));
    return listener;
}

uint16_t TestSocket::Port() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    Checked(getsockname(m_Descriptor, reinterpret_cast<sockaddr*>(&address), &size));
    return ntohs(address.sin_port);
}

TestSocket TestSocket::Accept() const { return TestSocket(accept(m_Descriptor, nullptr, nullptr)); }

std::string TestSocket::ReceiveText() const {
    char buffer[16384];
    const ssize_t size = recv(m_Descriptor, buffer, sizeof buffer, 0);
    // A reset counts as the end of the stream, like the zero bytes of an orderly close.
    if (size < 0 && errno == ECONNRESET) return "";
    return std::string(buffer, Checked(size));
}

std::optional<wire::NetMessage> TestSocket::Receive() {
    while (true) {
        // Buffered frames go first, as one recv may have brought several.
        if (auto message = m_Frames.UnPackMessage()) return message;
        const std::string more = ReceiveText();
        if (more.empty()) return std::nullopt;
        m_Frames.Append(AsBytes(more));
    }
}

void TestSocket::SendRaw(ByteView bytes) const {
    // With MSG_NOSIGNAL a write to a closed peer is an error, where SIGPIPE would end the process.
    Checked(send(m_Descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL));
}

}  // namespace tamwick
