/*
 * Streams sound files that lie in memory: libsndfile decodes them piece by piece, and OpenAL plays
 * the pieces from a short queue. SoundDevice::Open has to succeed before Voice::Start gives a
 * voice. Start only prepares the source and its buffers; the sound begins with the first Pump, and
 * Pump must be called again before the queue runs dry. What ALSA reports while the device opens is
 * kept in g_Complaints, for Open to log if it fails.
 */
#include "engine/audio/voice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <alsa/asoundlib.h>
#include <sndfile.h>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/base/log.h"

namespace tamwick {
namespace {

// Both are null while closed. IsOpen looks at the context alone, and Close clears it together with
// the device.
ALCdevice* g_Device = nullptr;
ALCcontext* g_Context = nullptr;

// What the sound library last said while the device was opened, and whether it has spoken since.
struct Complaints {
    // Guards the fields below, which the handler and Open may touch from different threads.
    std::mutex mutex;
    std::string last;
    bool opening = false;
    bool loggedLater = false;
};
Complaints g_Complaints;

// In place of the sound library's own handler, which prints every device that it tries and cannot open. The mixer's
// thread may call it.
void KeepComplaint(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/, const char* format,
                   ...) {
    // A longer message is cut to 255 characters. It is formatted before the lock is taken, which
    // keeps the lock short.
    std::array<char, 256> text{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    std::scoped_lock lock(g_Complaints.mutex);
    if (g_Complaints.opening) {
        // Each message replaces the one before, so Open reports the last.
        g_Complaints.last = text.data();
    } else if (!std::exchange(g_Complaints.loggedLater, true)) {
        Log::Warning("The sound library says: {} (and says no more in this log)", text.data());
    }
}

// Decodes a sound file that lies in memory.
class Decoder {
public:
    explicit Decoder(ByteView file) : m_File(file) {
        SF_VIRTUAL_IO io{
            .get_filelen = [](void* self) { return Self(self).Size(); },
            .seek = [](sf_count_t offset, int whence, void* self) { return Self(self).SeekBytes(offset, whence); },
            .read = [](void* into, sf_count_t count, void* self) { return Self(self).ReadBytes(into, count); },
            .tell = [](void* self) { return Self(self).m_Offset; },
        };
        // The callbacks get this object's address, so it must stay where it is; the deleted copy
        // constructor rules out moving as well.
        m_Handle = sf_open_virtual(&io, SFM_READ, &m_Info, this);
    }
    Decoder(const Decoder&) = delete;
    ~Decoder() {
        if (m_Handle) sf_close(m_Handle);
    }

    // Must hold before seeking, reading or asking for the length, which need an open handle and a
    // real sample rate. Other channel counts are refused because Queue has formats for mono and
    // stereo only.
    bool Usable() const { return m_Handle && m_Info.frames > 0 && (m_Info.channels == 1 || m_Info.channels == 2); }
    int Channels() const { return m_Info.channels; }
    int Rate() const { return m_Info.samplerate; }
    float Seconds() const { return static_cast<float>(m_Info.frames) / static_cast<float>(Rate()); }
    void SeekTo(float seconds) {
        // Counts in frames, which hold one sample for each channel: 1.5 seconds at 44100 is frame
        // 66150 for mono and stereo alike.
        sf_seek(m_Handle, static_cast<sf_count_t>(seconds * static_cast<float>(Rate())), SEEK_SET);
    }

    // Returns how many samples it filled; fewer only at the end of a file that does not loop.
    size_t Read(std::span<float> samples, bool loop) {
        size_t filled = 0;
        // An empty read means the end of the file. If 100 samples are wanted and 30 are left, the
        // reads give 30, then 0, and after rewinding the other 70. A second empty read straight
        // after a rewind ends the loop, which would otherwise never finish on a file that yields
        // nothing.
        for (bool justRewound = false; filled < samples.size();) {
            const sf_count_t count =
                sf_read_float(m_Handle, &samples[filled], static_cast<sf_count_t>(samples.size() - filled));
            filled += count;
            if (count == 0 && (!loop || justRewound)) break;
            justRewound = count == 0;
            if (justRewound) SeekTo(0);
        }
        return filled;
    }

private:
    static Decoder& Self(void* self) { return *static_cast<Decoder*>(self); }
    sf_count_t Size() const { return static_cast<sf_count_t>(m_File.size()); }

    sf_count_t SeekBytes(sf_count_t offset, int whence) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m_Offset : Size();
        // Keeping the offset within the file means that ReadBytes never gets a negative remainder.
        return m_Offset = std::clamp<sf_count_t>(origin + offset, 0, Size());
    }

    sf_count_t ReadBytes(void* into, sf_count_t count) {
        count = std::min(count, Size() - m_Offset);
        if (count > 0) std::memcpy(into, m_File.data() + m_Offset, count);
        m_Offset += count;
        return count;
    }

    ByteView m_File;
    sf_count_t m_Offset = 0;
    SF_INFO m_Info{};
    SNDFILE* m_Handle = nullptr;
};

}  // namespace

// Belongs before Open, since the handler catches only messages that come after it is set.
void SoundDevice::Quieten() {
    // One who asks for the mixer's own log still gets it.
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    snd_lib_error_set_handler(KeepComplaint);
}

bool SoundDevice::Open() {
    {
        // The lock is let go before the device is opened. The handler takes the same mutex during
        // that call, and would wait for ever if it were still held.
        std::scoped_lock lock(g_Complaints.mutex);
        g_Complaints.opening = true;
        g_Complaints.last.clear();
    }
    g_Device = alcOpenDevice(nullptr);
    if (g_Device) g_Context = alcCreateContext(g_Device, nullptr);
    const bool opened = g_Context && alcMakeContextCurrent(g_Context);
    // Clears up after a half success too, such as a device that opened but gave no context.
    if (!opened) Close();
    std::scoped_lock lock(g_Complaints.mutex);
    g_Complaints.opening = false;
    if (opened) return true;
    if (g_Complaints.last.empty()) {
        Log::Info("No sound device; playing silently");
    } else {
        Log::Info("No sound device ({}); playing silently", g_Complaints.last);
    }
    return false;
}

void SoundDevice::Close() {
    // The order matters to OpenAL: a context is released before it is destroyed, and a device is
    // closed only once its contexts are gone.
    alcMakeContextCurrent(nullptr);
    if (g_Context) alcDestroyContext(std::exchange(g_Context, nullptr));
    if (g_Device) alcCloseDevice(std::exchange(g_Device, nullptr));
}

bool SoundDevice::IsOpen() { return g_Context != nullptr; }

struct Voice::Stream {
    // Together enough to outlast a slow frame.
    static constexpr int BufferCount = 4;
    // Four buffers of an eighth of a second hold half a second of sound, or a quarter at pitch 2.
    static constexpr int BuffersPerSecond = 8;

    explicit Stream(ByteView file) : decoder(file) {}

    // False means that the sound has no more to give; the buffer is then not queued and stays
    // idle.
    bool Queue(ALuint buffer, bool loop) {
        // Dividing first keeps whole frames: 44100 / 8 is 5512, which makes 11024 samples in
        // stereo. Multiplying first could split a frame between two buffers.
        std::vector<float> decoded(static_cast<size_t>(decoder.Rate() / BuffersPerSecond * decoder.Channels()));
        decoded.resize(decoder.Read(decoded, loop));
        if (decoded.empty()) return false;
        std::vector<int16_t> samples(decoded.size());
        std::ranges::transform(decoded, samples.begin(), [](float sample) {
            // Clamped before the cast, as a float beyond the range of int16_t has no defined
            // result. Full scale becomes 32767.
            return static_cast<int16_t>(std::clamp(sample, -1.0f, 1.0f) * INT16_MAX);
        });
        // OpenAL copies the samples during this call, so the local vector may go afterwards.
        alBufferData(buffer, decoder.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), decoder.Rate());
        alSourceQueueBuffers(source, 1, &buffer);
        return true;
    }

    ALint Property(ALenum property) const {
        ALint value = 0;
        alGetSourcei(source, property, &value);
        return value;
    }

    Decoder decoder;
    ALuint source = 0;
    std::array<ALuint, BufferCount> buffers{};
    // The buffers that are not queued on the source. Start puts all of them here, and Pump moves
    // them to the queue and back.
    std::vector<ALuint> idle;
};

Voice::Voice(std::unique_ptr<Stream> stream) : m_Stream(std::move(stream)) {}

Voice::~Voice() {
    // Once the device is closed there is no context left for these calls to act on.
    if (!SoundDevice::IsOpen()) return;
    // The source goes first, because OpenAL does not delete buffers that are still queued on one.
    alDeleteSources(1, &m_Stream->source);
    alDeleteBuffers(Stream::BufferCount, m_Stream->buffers.data());
}

std::optional<float> Voice::Measure(ByteView file) {
    const Decoder decoder(file);
    return decoder.Usable() ? std::optional(decoder.Seconds()) : std::nullopt;
}

std::unique_ptr<Voice> Voice::Start(ByteView file, float fromSeconds) {
    if (!SoundDevice::IsOpen()) return nullptr;
    auto stream = std::make_unique<Stream>(file);
    if (!stream->decoder.Usable()) return nullptr;
    if (fromSeconds > 0) stream->decoder.SeekTo(fromSeconds);
    alGenSources(1, &stream->source);
    alGenBuffers(Stream::BufferCount, stream->buffers.data());
    stream->idle.assign(stream->buffers.begin(), stream->buffers.end());
    return std::unique_ptr<Voice>(new Voice(std::move(stream)));
}

void Voice::Pump(float gain, float pitch, bool loop) {
    Stream& stream = *m_Stream;
    // OpenAL refuses a negative gain and a pitch of 0, so both are kept within what it takes.
    alSourcef(stream.source, AL_GAIN, std::max(gain, 0.0f));
    alSourcef(stream.source, AL_PITCH, std::max(pitch, 0.01f));
    // Played buffers come off the queue before anything else. They make room for new sound, and a
    // source that is started again would otherwise play them once more.
    for (ALint played = stream.Property(AL_BUFFERS_PROCESSED); played > 0; --played) {
        alSourceUnqueueBuffers(stream.source, 1, &stream.idle.emplace_back());
    }
    bool fed = false;
    // A buffer leaves the idle list only after it was queued, so at the end of the sound the rest
    // simply stay there.
    while (!stream.idle.empty() && stream.Queue(stream.idle.back(), loop)) {
        stream.idle.pop_back();
        fed = true;
    }
    // A source stops by itself when its queue runs dry, as after a long frame, and starts again
    // here once there is something new. The first Pump starts it in the same way. A sound that has
    // ended feeds nothing more and is left stopped.
    if (fed && stream.Property(AL_SOURCE_STATE) != AL_PLAYING) alSourcePlay(stream.source);
}

}  // namespace tamwick
