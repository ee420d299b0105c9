#include "core/SoundGenerator.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "core/WavFile.h"

namespace wag {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kPlaceholderSampleRate;
constexpr double kLoopMs = 4000;
// Effects peak near a third of full scale, the loops lower: they play under everything else.
constexpr double kEffectLevel = 0.32;
constexpr double kLoopLevel = 0.16;

using Samples = std::vector<double>;

Samples Silence(double ms) { return Samples(static_cast<size_t>(ms * kRate / 1000), 0.0); }
double TimeOf(size_t i) { return i / kRate; }

// A small fixed noise source, so that every run makes the same bytes.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double next() {  // -1 .. 1
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / double(1u << 23) - 1.0;
    }
    double between(double lo, double hi) { return lo + (next() + 1) / 2 * (hi - lo); }

private:
    uint32_t state_;
};

// A tone whose frequency may change from sample to sample, without phase jumps.
class Oscillator {
public:
    double sine(double hz) { return std::sin(advance(hz)); }
    // A soft square: the first three odd harmonics.
    double soft_square(double hz) {
        const double p = advance(hz);
        return (std::sin(p) + std::sin(3 * p) / 3 + std::sin(5 * p) / 5) * 0.8;
    }
    // A bright saw: the first six harmonics.
    double saw(double hz) {
        const double p = advance(hz);
        double s = 0;
        for (int k = 1; k <= 6; ++k) s += std::sin(k * p) / k;
        return s * 0.55;
    }

private:
    double advance(double hz) {
        const double p = phase_;
        phase_ = std::fmod(phase_ + 2 * kPi * hz / kRate, 2 * kPi);
        return p;
    }
    double phase_ = 0;
};

// Rises over `attack` seconds, falls over `release` seconds before `length`.
double Envelope(double t, double length, double attack, double release) {
    if (t < attack) return t / attack;
    if (t > length - release) return std::max(0.0, (length - t) / release);
    return 1;
}

// Scales the sound so that its loudest sample stands at `level`.
Samples Normalised(Samples s, double level) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (double& v : s) v *= level / peak;
    return s;
}

// `ms` of sound, one sample after another: sample(t, length), both in seconds.
template <class Sample>
Samples Synth(double ms, Sample sample) {
    Samples s = Silence(ms);
    const double len = ms / 1000;
    for (size_t i = 0; i < s.size(); ++i) s[i] = sample(TimeOf(i), len);
    return s;
}

// A slide whistle going up.
Samples CartoonRise(double ms) {
    Oscillator o;
    return Synth(ms, [&](double t, double len) {
        return o.soft_square(300 * std::pow(1400.0 / 300, t / len)) * Envelope(t, len, 0.01, 0.08);
    });
}

// A quick whistle up, then a wobbling spring.
Samples CartoonSurprise(double ms) {
    Oscillator o;
    return Synth(ms, [&](double t, double len) {
        const double hz = t < 0.15 ? 500 + 4000 * t : 320 * (1 + 0.3 * std::sin(2 * kPi * 11 * t) * std::exp(-3 * t));
        return o.sine(hz) * Envelope(t, len, 0.005, 0.25);
    });
}

// Falling zaps, faster and brighter towards the end.
Samples LaserTransform(double ms) {
    Oscillator a, b;
    return Synth(ms, [&](double t, double len) {
        const double within = std::fmod(t, 0.15) / 0.15;
        const double hz = 2200 * std::pow(250.0 / 2200, within);
        return (0.6 * a.sine(hz) + 0.4 * b.soft_square(hz * 1.01)) * (1 - 0.7 * within) * Envelope(t, len, 0.01, 0.1);
    });
}

// Shrieking string stabs.
Samples Shriek(double ms) {
    Oscillator o;
    return Synth(ms, [&](double t, double len) {
        const double stab = 0.3, within = std::fmod(t, stab);
        const double hz = 1250 * (1 + 0.04 * within / stab) * (1 + 0.006 * std::sin(2 * kPi * 7 * t));
        return o.saw(hz) * std::exp(-9 * within) * Envelope(within, stab, 0.004, 0.01) * Envelope(t, len, 0, 0.05);
    });
}

// Rushing water with bubbles.
Samples Water(double ms) {
    Samples s = Silence(ms);
    Noise noise(7);
    const double len = ms / 1000;
    double low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        low += 0.15 * (noise.next() - low);
        s[i] = 0.5 * low * Envelope(TimeOf(i), len, 0.05, 0.2);
    }
    Noise place(11);
    for (double at = 0.02; at < len - 0.1; at += place.between(0.04, 0.1)) {
        Oscillator o;
        const double from = place.between(350, 700), bubble = 0.04;
        const size_t first = static_cast<size_t>(at * kRate);
        for (size_t i = 0; i < bubble * kRate && first + i < s.size(); ++i) {
            const double t = TimeOf(i);
            s[first + i] += 0.6 * o.sine(from * (1 + 2 * t / bubble)) * std::sin(kPi * t / bubble);
        }
    }
    return s;
}

// A struck metal plate: a few partials that are not harmonics of each other, ringing out.
void AddClang(Samples& s, double atSeconds, double hz, double decay) {
    static constexpr double kPartials[][2] = {{1.0, 1.0}, {2.27, 0.6}, {3.54, 0.4}, {4.72, 0.3}, {6.1, 0.15}};
    Noise noise(3);
    const size_t first = static_cast<size_t>(atSeconds * kRate);
    for (size_t i = first; i < s.size(); ++i) {
        const double t = TimeOf(i - first);
        double v = t < 0.01 ? 0.5 * noise.next() * (1 - t / 0.01) : 0;
        for (const auto& [ratio, weight] : kPartials)
            v += weight * std::sin(2 * kPi * hz * ratio * t) * std::exp(-decay * ratio * t);
        s[i] += v;
    }
}

Samples MetalHit(double ms) {
    Samples s = Silence(ms);
    AddClang(s, 0, 523, 5);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Envelope(TimeOf(i), ms / 1000, 0, 0.05);
    return s;
}

// A heavy door creaking on its hinge, then the clunk of it swinging home.
Samples MetalDoorOpens(double ms) {
    Samples s = Silence(ms);
    Oscillator o;
    const double len = ms / 1000, creakEnd = 1.1;
    for (size_t i = 0; i < s.size() && TimeOf(i) < creakEnd; ++i) {
        const double t = TimeOf(i);
        const double hz = 80 + 40 * std::sin(2 * kPi * 0.8 * t);
        const double slip = std::pow(std::abs(std::sin(2 * kPi * 12 * t)), 6);
        s[i] = 0.7 * o.saw(hz) * slip * Envelope(t, creakEnd, 0.05, 0.1);
    }
    AddClang(s, creakEnd + 0.02, 196, 9);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Envelope(TimeOf(i), len, 0, 0.05);
    return s;
}

// Menu music: a low drone of a fifth that beats slowly, and a high tone that swells and fades
// once a loop. Every frequency makes whole cycles in the loop, so the end meets the start.
Samples SuspenseLoop() {
    Samples s = Silence(kLoopMs);
    const double len = kLoopMs / 1000;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = TimeOf(i);
        const double drone = std::sin(2 * kPi * 55 * t) + 0.8 * std::sin(2 * kPi * 55.25 * t) +
                             0.5 * std::sin(2 * kPi * 82.5 * t);
        const double swell = 0.5 - 0.5 * std::cos(2 * kPi * t / len);
        s[i] = 0.6 * drone * (0.8 + 0.2 * std::sin(2 * kPi * 0.5 * t)) + 0.35 * swell * std::sin(2 * kPi * 659.25 * t);
    }
    return s;
}

// The rooms' music: a music box playing a minor arpeggio over a soft drone. Each note rings on
// past the end of the loop into its start, as it would when the loop plays again.
Samples HalloweenLoop() {
    Samples s = Silence(kLoopMs);
    static constexpr double kNotes[] = {440, 523.25, 659.25, 880, 659.25, 523.25, 493.88, 415.3};
    const double noteSeconds = kLoopMs / 1000 / std::size(kNotes);
    const size_t n = s.size(), ring = n / 2;
    for (size_t k = 0; k < std::size(kNotes); ++k) {
        const size_t first = static_cast<size_t>(k * noteSeconds * kRate);
        for (size_t i = 0; i < ring; ++i) {
            const double t = TimeOf(i), hz = kNotes[k];
            s[(first + i) % n] +=
                (std::sin(2 * kPi * hz * t) + 0.3 * std::sin(2 * kPi * 2 * hz * t)) * std::exp(-5 * t) *
                std::min(1.0, t / 0.003);
        }
    }
    for (size_t i = 0; i < n; ++i) s[i] += 0.25 * std::sin(2 * kPi * 110 * TimeOf(i));
    return s;
}

// A ghostly murmur of syllables, for a spoken line: vowels of a few harmonics over a low
// wavering voice, with short gaps between them.
Samples Murmur(double ms, uint32_t seed) {
    Samples s = Silence(ms);
    Noise pick(seed);
    const double len = ms / 1000;
    for (double at = 0.03; at < len - 0.12;) {
        const double syllable = pick.between(0.09, 0.2), pitch = pick.between(150, 230);
        const double open = pick.between(0.3, 1.0);  // how open the vowel is: weight of the upper harmonics
        const size_t first = static_cast<size_t>(at * kRate);
        Oscillator harmonics[5];
        for (size_t i = 0; i < syllable * kRate && first + i < s.size(); ++i) {
            const double t = TimeOf(i), hz = pitch * (1 + 0.08 * std::sin(2 * kPi * 5 * t));
            double v = 0;
            for (int h = 0; h < 5; ++h) v += harmonics[h].sine(hz * (h + 1)) * (h == 0 ? 1.0 : open / (h + 1));
            const double shape = std::sin(kPi * t / syllable);
            s[first + i] += v * shape * shape;
        }
        at += syllable + pick.between(0.02, 0.12);
    }
    return s;
}

struct Recipe {
    const char* Name;
    const char* File;
    double LengthMs;
    bool Loop;
    std::function<Samples(double)> Make;
};

}  // namespace

std::vector<PlaceholderSound> GeneratePlaceholderSounds() {
    const Recipe recipes[] = {
        {"cartoon_sube", "cartoon_sube.wav", 600, false, CartoonRise},
        {"cartoon_sorpresa", "cartoon_sorpresa.wav", 900, false, CartoonSurprise},
        {"laser_transforma", "laser_transforma.wav", 1200, false, LaserTransform},
        {"psicosis2", "psicosis2.wav", 1500, false, Shriek},
        {"agua_loud", "agua_loud.wav", 1200, false, Water},
        {"metal_golpe", "metal_golpe.wav", 700, false, MetalHit},
        {"puerta_metal_abre", "puerta_metal_abre.wav", 1400, false, MetalDoorOpens},
        {"fondo_suspenso", "fondo_suspenso.wav", kLoopMs, true, [](double) { return SuspenseLoop(); }},
        {"fondo_halloween", "fondo_halloween.wav", kLoopMs, true, [](double) { return HalloweenLoop(); }},
        // The spoken lines of the test house's ghost.
        {"SALUDO.mp3", "voice_SALUDO.wav", 1000, false, [](double ms) { return Murmur(ms, 21); }},
        {"QUIEN.mp3", "voice_QUIEN.wav", 6000, false, [](double ms) { return Murmur(ms, 22); }},
        {"LLAVE_R.mp3", "voice_LLAVE_R.wav", 1000, false, [](double ms) { return Murmur(ms, 23); }},
    };
    std::vector<PlaceholderSound> out;
    for (const Recipe& r : recipes) {
        const double level = r.Loop ? kLoopLevel : kEffectLevel;
        out.push_back({r.Name, r.File, r.LengthMs, r.Loop, EncodeWav8(Normalised(r.Make(r.LengthMs), level), kPlaceholderSampleRate)});
    }
    return out;
}

}  // namespace wag
