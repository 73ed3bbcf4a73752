#pragma once

#include <memory>
#include <optional>

#include "engine/base/bytes.h"

namespace tamwick {

// The sound device. Until it is opened, and where there is none, the game plays on in silence.
namespace SoundDevice {

// Keeps the sound libraries off the terminal: on a machine without sound they would fill it with every device that
// they try. Call it before any thread starts, since it sets the environment.
void Quieten();
// Says in one line of the log when there is no device.
bool Open();
void Close();
bool IsOpen();

}  // namespace SoundDevice

// One sound file streaming to the device.
class Voice {
public:
    // None without a device, or when the file cannot be decoded.
    static std::unique_ptr<Voice> Start(ByteView file, float fromSeconds);
    // None when the file cannot be decoded.
    static std::optional<float> Measure(ByteView file);
    ~Voice();

    // Keeps the device fed; call it every frame.
    void Pump(float gain, float pitch, bool loop);

private:
    struct Stream;
    explicit Voice(std::unique_ptr<Stream> stream);

    std::unique_ptr<Stream> m_Stream;
};

}  // namespace tamwick
