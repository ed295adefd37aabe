#include "engine/sdl/AudioMixer.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <dlfcn.h>

#include "engine/Log.h"

namespace sdl {

std::vector<float> AudioMixer::LoadClip(const std::filesystem::path& file, std::string& error) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &length)) {
        error = SDL_GetError();
        return {};
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, Channels, SampleRate) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return {};
    }
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return {};
    }
    int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    std::vector<float> out(static_cast<std::size_t>(bytes) / sizeof(float));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
    if (out.empty()) error = "the clip holds no sound";
    return out;
}

namespace {

void Silent(const char*, int, const char*, int, const char*, ...) {}

// libasound writes its complaints straight to standard error (a dozen lines on a machine without a sound
// card). SDL loads the same library, so a silent handler installed here covers SDL's use of it too; the
// mixer's own line says why the game is silent.
void QuietAlsa() {
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) return;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(&Silent);
        // Kept loaded for the life of the process, so the handler stays in the copy SDL uses.
    });
}

} // namespace

AudioMixer::AudioMixer(const std::vector<std::filesystem::path>& files, engine::Log& log, Opening opening) : log_(log) {
    if (opening == Opening::InBackground) {
        opener_ = std::thread([this, files] { Open(files); });
        return;
    }
    Open(files);
    FlushMessages();
}

void AudioMixer::Open(const std::vector<std::filesystem::path>& files) {
    std::string problems;
    for (const auto& file : files) {
        std::string error;
        clips_.push_back(LoadClip(file, error));
        if (!error.empty()) problems += (problems.empty() ? "" : "; ") + file.filename().string() + ": " + error;
    }
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        messages_.push_back(std::string("audio: no sound output (") + SDL_GetError() + "), the game stays silent");
        ready_ = true;
        return;
    }
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Channels;
    want.samples = 1024;
    want.callback = &AudioMixer::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        messages_.push_back(std::string("audio: no sound output (") + SDL_GetError() + "), the game stays silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else if (!problems.empty()) {
        messages_.push_back("audio: some clips did not load and stay silent: " + problems);
    }
    ready_ = true;
}

void AudioMixer::FlushMessages() {
    if (flushed_ || !ready_) return;
    flushed_ = true;
    for (const auto& line : messages_) log_.Line(line);
}

void AudioMixer::WaitUntilOpen() {
    if (opener_.joinable()) opener_.join();
    FlushMessages();
}

AudioMixer::~AudioMixer() {
    if (opener_.joinable()) opener_.join();
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioMixer::Play(int clip) {
    if (!HasDevice() || clip < 0 || static_cast<std::size_t>(clip) >= clips_.size() || clips_[clip].empty()) return;
    {
        std::lock_guard lock(mutex_);
        // With too many voices the oldest gives way: a burst of coins should not silence the next click.
        if (voices_.size() >= MaxVoices) voices_.erase(voices_.begin());
        voices_.push_back({&clips_[clip], 0});
    }
    silentFrames_ = 0;
    if (paused_) {
        SDL_PauseAudioDevice(device_, 0);
        paused_ = false;
    }
}

std::size_t AudioMixer::PlayingCount() {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void AudioMixer::Idle() {
    FlushMessages();
    if (!HasDevice() || paused_) return;
    // Keep the device running a moment after the last voice so the tail of the buffer still plays.
    if (PlayingCount() == 0 && ++silentFrames_ > 30) {
        SDL_PauseAudioDevice(device_, 1);
        paused_ = true;
    }
}

void AudioMixer::Mix(std::vector<Voice>& voices, float* out, std::size_t floats) {
    std::fill(out, out + floats, 0.0f);
    for (Voice& v : voices) {
        std::size_t n = std::min(floats, v.samples->size() - v.position);
        const float* src = v.samples->data() + v.position;
        for (std::size_t i = 0; i < n; ++i) out[i] += src[i];
        v.position += n;
    }
    std::erase_if(voices, [](const Voice& v) { return v.position >= v.samples->size(); });
    // Overlapping clips may add past full scale; the clips peak well below it, so clamping the rare excess
    // is enough.
    for (std::size_t i = 0; i < floats; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Callback(void* self, unsigned char* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(self);
    std::lock_guard lock(mixer->mutex_);
    Mix(mixer->voices_, reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

} // namespace sdl
