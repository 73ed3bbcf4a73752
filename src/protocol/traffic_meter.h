#pragma once

#include <cstdint>
#include <optional>

namespace tamwick {

// A server in this process, as far as a client on a virtual clock needs to see into it: whether it has caught up.
class TrafficMeter {
public:
    // Bytes that the server has dealt with and bytes that it has answered with, on one connection.
    struct Traffic {
        uint64_t received = 0;
        uint64_t sent = 0;
        bool operator==(const Traffic&) const = default;
    };

    virtual uint16_t Port() const = 0;
    // None when no open connection comes from that port.
    virtual std::optional<Traffic> TrafficWith(uint16_t clientPort) const = 0;

protected:
    ~TrafficMeter() = default;
};

}  // namespace tamwick
