#pragma once
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "platform/AudioService.h"

namespace engine {
class Log;
} // namespace engine

namespace sdl {

// The game's clips on SDL's audio output: each Play starts a voice that is mixed over whatever already plays,
// so a coin can ring over a button click. Without an output device, or when a clip does not load, the game
// stays silent and the log says why in one line of its own (the sound library's own complaints are kept off
// standard error). Opening the device can take a tenth of a second where there is no sound card, so the
// window opens it in the background, off its start-up path.
class AudioMixer : public platform::AudioService {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;
    static constexpr std::size_t MaxVoices = 16;

    enum class Opening { Now, InBackground };

    // Loads the clips (the clip number is the index in files) and opens the default output device, at once or
    // on a thread of its own; until the device is open, Play does nothing.
    AudioMixer(const std::vector<std::filesystem::path>& files, engine::Log& log, Opening opening = Opening::Now);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    void Play(int clip) override;
    // The device is open (false until a background opening has finished).
    bool HasDevice() const { return ready_ && device_ != 0; }
    // Waits for a background opening to finish.
    void WaitUntilOpen();
    std::size_t ClipCount() const { return clips_.size(); }
    std::size_t PlayingCount();
    // Pauses the device while nothing plays, so a still game wakes no audio thread, and logs what the opening
    // found on the game's thread; the front end calls it once a frame.
    void Idle();

    // Adds every voice into out (interleaved stereo floats) and moves them on; finished voices end. Public so
    // the mixing can be checked without a device.
    struct Voice {
        const std::vector<float>* samples;
        std::size_t position = 0;
    };
    static void Mix(std::vector<Voice>& voices, float* out, std::size_t floats);
    // A WAV file as interleaved stereo floats at SampleRate; empty with the reason in error when it fails.
    static std::vector<float> LoadClip(const std::filesystem::path& file, std::string& error);

private:
    static void Callback(void* self, unsigned char* stream, int bytes);
    void Open(const std::vector<std::filesystem::path>& files);
    void FlushMessages();

    engine::Log& log_;
    std::thread opener_;
    std::atomic<bool> ready_{false};
    bool flushed_ = false;
    std::vector<std::string> messages_; // written by the opening, logged by the game's thread once ready
    std::vector<std::vector<float>> clips_;
    unsigned device_ = 0;
    bool paused_ = true;
    int silentFrames_ = 0;
    std::mutex mutex_; // guards voices_ between the game thread and the audio thread
    std::vector<Voice> voices_;
};

} // namespace sdl
