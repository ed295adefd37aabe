// Writes the game's nine sound effects as WAV files, synthesised from a few sine and noise voices, so the
// clips are the project's own and can be remade or retuned from this source.
// Usage: make_sounds OUT_DIR   (writes Button.wav, Select.wav ... RewardCoin.wav)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Every conversion from seconds to samples goes through this rate, and so does the WAV header, so
// pitch and length survive a change of it. The sweep in Noise doesn't: its cut-off is a share per
// sample, so another rate would alter its colour.
constexpr int Rate = 48000;
constexpr double Tau = 2 * std::numbers::pi;

// A clip being built: mono samples in [-1, 1].
class Clip {
public:
    // The length is fixed here, 0.5 s giving 24000 silent samples. Tone and Noise add into that
    // buffer and drop whatever would run past its end.
    explicit Clip(double seconds) : samples_(static_cast<std::size_t>(seconds * Rate), 0.0) {}

    // A tone from start for length seconds, its pitch gliding from f0 to f1, with a quick attack and an
    // exponential decay; harmonics add a little body (bell-like when they are not whole multiples).
    void Tone(double start, double length, double f0, double f1, double gain, double decay,
              std::vector<std::pair<double, double>> partials = {{1, 1}}) {
        // The phase is summed sample by sample because the pitch moves. Taking sin(Tau * f * t)
        // instead would glide twice as far: from 900 towards 700 Hz it would really end at 500.
        double phase = 0;
        auto first = static_cast<std::size_t>(start * Rate);
        auto count = static_cast<std::size_t>(length * Rate);
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            double t = static_cast<double>(i) / Rate;
            double f = f0 + (f1 - f0) * (t / length);
            phase += Tau * f / Rate;
            // The level climbs over the first 4 ms (192 samples) and falls over the last 10 ms
            // (480 samples), since a sudden jump in level is heard as a click.
            double attack = std::min(1.0, t / 0.004);
            double release = std::min(1.0, (length - t) / 0.01);
            double envelope = attack * release * std::exp(-t * decay);
            double v = 0;
            // Partials multiply the running phase, so they glide along with the base pitch.
            for (auto [ratio, weight] : partials) v += weight * std::sin(phase * ratio);
            // Adding rather than assigning lets voices overlap. The sum may leave [-1, 1] until
            // Normalise brings it back.
            samples_[first + i] += gain * envelope * v;
        }
    }
    // Noise through a one-pole low-pass filter whose cut-off glides from c0 to c1 (0..1), for swooshes.
    void Noise(double start, double length, double c0, double c1, double gain) {
        // The fixed seed makes every run produce the same noise. The generator relies on unsigned
        // arithmetic wrapping at 32 bits.
        uint32_t state = 0x12345678u;
        double low = 0;
        auto first = static_cast<std::size_t>(start * Rate);
        auto count = static_cast<std::size_t>(length * Rate);
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            state = state * 1664525u + 1013904223u;
            // The upper 24 bits are scaled to [-1, 1); the low bits of such a generator repeat too
            // soon to be useful.
            double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2 - 1;
            // Here t is the share of the length already done, from 0 to 1, not seconds as in Tone.
            double t = static_cast<double>(i) / static_cast<double>(count);
            double cut = c0 + (c1 - c0) * t;
            // The filter moves this share of the way to the new noise value: 1 would pass the
            // noise unchanged, while 0.03 follows it slowly and sounds dull.
            low += cut * (white - low);
            double envelope = std::sin(std::numbers::pi * t);
            samples_[first + i] += gain * envelope * low;
        }
    }
    // Scales the clip so its loudest sample sits at peak, leaving headroom for clips that overlap.
    void Normalise(double peak) {
        double most = 0;
        for (double s : samples_) most = std::max(most, std::abs(s));
        // A silent clip is left as it is, which avoids dividing by zero. Otherwise quiet clips are
        // raised as well as loud ones lowered: a loudest sample of 1.5 with peak 0.45 gives a
        // factor of 0.3.
        if (most > 0) {
            for (double& s : samples_) s *= peak / most;
        }
    }
    bool Write(const std::filesystem::path& path) const {
        std::vector<int16_t> pcm;
        pcm.reserve(samples_.size());
        // Clamping comes before the cast so that the result fits 16 bits; 0.45 becomes 14745.
        for (double s : samples_) pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767)));
        // WAV numbers are little-endian, so the bytes are put out one by one, whatever the host's
        // order: 48000 goes out as 80 BB 00 00.
        auto u32 = [](std::ofstream& out, uint32_t v) {
            for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto u16 = [](std::ofstream& out, uint16_t v) {
            out.put(static_cast<char>(v & 0xff));
            out.put(static_cast<char>(v >> 8));
        };
        // The data goes to a neighbouring .tmp file first and takes the real name only once
        // written, so a failed write leaves an earlier clip in place. The inner block closes the
        // stream before the rename.
        std::filesystem::path temporary = path;
        temporary += ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary);
            auto bytes = static_cast<uint32_t>(pcm.size() * 2);
            out.write("RIFF", 4);
            // The 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk
            // and 8 for the data chunk's heading. With 24000 samples the field holds 48036.
            u32(out, 36 + bytes);
            out.write("WAVEfmt ", 8);
            u32(out, 16);
            u16(out, 1); // PCM
            u16(out, 1); // mono
            u32(out, Rate);
            // Bytes per second: one channel of two-byte samples.
            u32(out, Rate * 2);
            u16(out, 2);
            u16(out, 16);
            out.write("data", 4);
            u32(out, bytes);
            for (int16_t v : pcm) u16(out, static_cast<uint16_t>(v));
            if (!out) return false;
        }
        std::error_code ec;
        std::filesystem::rename(temporary, path, ec);
        return !ec;
    }

private:
    std::vector<double> samples_;
};

// Each pair is a frequency ratio and its weight.
const std::vector<std::pair<double, double>> Bell = {{1, 1}, {2.76, 0.25}, {5.4, 0.08}};
const std::vector<std::pair<double, double>> Warm = {{1, 1}, {2, 0.3}, {3, 0.12}};

Clip Button() {
    Clip c(0.08);
    c.Tone(0, 0.08, 900, 700, 1, 55, Warm);
    c.Normalise(0.45);
    return c;
}
Clip Select() {
    Clip c(0.12);
    c.Tone(0, 0.12, 660, 990, 1, 25, Warm);
    c.Normalise(0.45);
    return c;
}
Clip Remove() {
    Clip c(0.14);
    c.Tone(0, 0.14, 720, 380, 1, 22, Warm);
    c.Normalise(0.42);
    return c;
}
Clip Clear() {
    Clip c(0.3);
    c.Noise(0, 0.3, 0.35, 0.03, 1);
    c.Tone(0, 0.25, 600, 250, 0.3, 12);
    c.Normalise(0.45);
    return c;
}
Clip LevelWin() {
    Clip c(1.1);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) c.Tone(i * 0.11, i == 3 ? 0.95 : 0.4, notes[i], notes[i], 1, i == 3 ? 3.5 : 6, Bell);
    c.Tone(0.33, 0.75, 783.99, 783.99, 0.5, 4, Bell);
    c.Normalise(0.55);
    return c;
}
Clip WrongAnswer() {
    Clip c(0.42);
    std::vector<std::pair<double, double>> buzzy = {{1, 1}, {3, 0.33}, {5, 0.2}, {7, 0.14}};
    // Two low notes, each sagging slightly, with 30 ms of silence between them.
    c.Tone(0, 0.17, 233, 220, 1, 6, buzzy);
    c.Tone(0.2, 0.22, 185, 175, 1, 6, buzzy);
    c.Normalise(0.45);
    return c;
}
Clip OpenChest() {
    Clip c(1.2);
    c.Noise(0, 0.25, 0.05, 0.4, 0.6);
    const double notes[] = {659.25, 830.61, 987.77, 1318.5, 1661.2};
    // Each later note is shorter by the delay of its start, so all five end together at 1.05 s.
    for (int i = 0; i < 5; ++i) c.Tone(0.15 + i * 0.08, 0.9 - i * 0.08, notes[i], notes[i], 0.8, 4.5, Bell);
    c.Normalise(0.55);
    return c;
}
Clip Coin() {
    Clip c(0.4);
    std::vector<std::pair<double, double>> bright = {{1, 1}, {3, 0.2}, {5, 0.07}};
    c.Tone(0, 0.07, 987.77, 987.77, 1, 8, bright);
    c.Tone(0.07, 0.33, 1318.5, 1318.5, 1, 9, bright);
    c.Normalise(0.45);
    return c;
}
Clip RewardCoin() {
    Clip c(0.8);
    std::vector<std::pair<double, double>> bright = {{1, 1}, {3, 0.2}, {5, 0.07}};
    const double notes[] = {987.77, 1318.5, 1568, 1975.5};
    // Notes start 0.09 s apart but last 0.2 s, so they overlap; the last rings longer with a
    // slower decay.
    for (int i = 0; i < 4; ++i) c.Tone(i * 0.09, i == 3 ? 0.45 : 0.2, notes[i], notes[i], 1, i == 3 ? 6 : 12, bright);
    c.Normalise(0.5);
    return c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sounds OUT_DIR\n";
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "make_sounds: cannot make " << dir << ": " << ec.message() << '\n';
        return 1;
    }
    // In the order of the game's sound indices.
    const std::vector<std::pair<const char*, std::function<Clip()>>> clips = {
        {"Button", Button},       {"Select", Select},     {"Remove", Remove},
        {"Clear", Clear},         {"LevelWin", LevelWin}, {"WrongAnswer", WrongAnswer},
        {"OpenChest", OpenChest}, {"Coin", Coin},         {"RewardCoin", RewardCoin},
    };
    // Each clip is synthesised only when its turn comes. The first failure ends the run with 1,
    // and the clips written before it stay.
    for (const auto& [name, make] : clips) {
        if (!make().Write(dir / (std::string(name) + ".wav"))) {
            std::cerr << "make_sounds: cannot write " << (dir / name) << ".wav\n";
            return 1;
        }
    }
    return 0;
}
