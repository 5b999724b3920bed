// The game's sounds, synthesised: clicks, a stone chime, drums, the title's whoosh, the three
// ambiences and the two tournament endings. Mono at assets::kSampleRate.
#include <cmath>

#include "assets/art.h"
#include "assets/noise.h"

namespace assetgen {

namespace {

constexpr float kRate = float(assets::kSampleRate);
constexpr float kTwoPi = 6.2831853f;

using Track = std::vector<float>;

Track Silence(float seconds) { return Track(size_t(seconds * kRate), 0.0f); }
size_t At(float seconds) { return size_t(std::max(0.0f, seconds) * kRate); }

// Mixes `voice` into `track` starting at `start` seconds.
void MixIn(Track& track, const Track& voice, float start, float gain = 1) {
    const size_t from = At(start);
    for (size_t i = 0; i < voice.size() && from + i < track.size(); ++i) track[from + i] += voice[i] * gain;
}

// Two-pole filter (the common "cookbook" biquad), run over a whole track in place.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad LowPass(float freq, float q) { return Make(freq, q, 0); }
    static Biquad HighPass(float freq, float q) { return Make(freq, q, 1); }
    static Biquad BandPass(float freq, float q) { return Make(freq, q, 2); }
    static Biquad Make(float freq, float q, int kind) {
        const float w = kTwoPi * std::clamp(freq, 10.0f, kRate * 0.45f) / kRate;
        const float alpha = std::sin(w) / (2 * q), cw = std::cos(w);
        float b0, b1, b2;
        if (kind == 0) {
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
        } else if (kind == 1) {
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
        } else {
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
        }
        const float a0 = 1 + alpha;
        Biquad f;
        f.b0 = b0 / a0;
        f.b1 = b1 / a0;
        f.b2 = b2 / a0;
        f.a1 = -2 * cw / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
    float operator()(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    // Retunes a band-pass in place (for sweeps), keeping its state.
    void Retune(float freq, float q) {
        const Biquad n = BandPass(freq, q);
        b0 = n.b0;
        b1 = n.b1;
        b2 = n.b2;
        a1 = n.a1;
        a2 = n.a2;
    }
};

void Filter(Track& t, Biquad f) {
    for (float& s : t) s = f(s);
}

Track Noise(float seconds, uint64_t seed) {
    Rng rng(seed);
    Track t = Silence(seconds);
    for (float& s : t) s = rng.Range(-1, 1);
    return t;
}

// Fades the last quarter of a voice out, so cutting it to length never clicks.
void Release(Track& t) {
    const size_t length = t.size() / 4;
    for (size_t i = 0; i < length; ++i) {
        const float k = float(i) / length;
        t[t.size() - 1 - i] *= 0.5f - 0.5f * std::cos(3.1415927f * k);
    }
}

// A struck or plucked tone: partials at `ratios` of `freq`, each dying away at its own rate.
Track Struck(float freq, const std::vector<float>& ratios, const std::vector<float>& decays,
             const std::vector<float>& gains, float seconds, float attack = 0.002f) {
    Track t = Silence(seconds);
    for (size_t p = 0; p < ratios.size(); ++p)
        for (size_t i = 0; i < t.size(); ++i) {
            const float time = i / kRate;
            const float env = std::exp(-time / decays[p]) * std::min(1.0f, time / attack);
            t[i] += gains[p] * env * std::sin(kTwoPi * freq * ratios[p] * time);
        }
    Release(t);
    return t;
}

// A drum: a sine whose pitch falls from `high` to `low`, with a short thud of noise.
Track Drum(float high, float low, float decay, float seconds, uint64_t seed) {
    Track t = Silence(seconds);
    float phase = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const float time = i / kRate;
        const float freq = low + (high - low) * std::exp(-time / 0.045f);
        phase += kTwoPi * freq / kRate;
        t[i] = std::sin(phase) * std::exp(-time / decay) * std::min(1.0f, time / 0.003f);
    }
    Track thud = Noise(0.08f, seed);
    Filter(thud, Biquad::LowPass(700, 0.7f));
    for (size_t i = 0; i < thud.size(); ++i) thud[i] *= std::exp(-(i / kRate) / 0.018f);
    MixIn(t, thud, 0, 0.8f);
    Release(t);
    return t;
}

// A brass-like note: stacked harmonics that brighten as the note swells, with a little vibrato.
Track Brass(float freq, float seconds, float brightness, float vibrato = 0.004f) {
    Track t = Silence(seconds);
    float phase = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const float time = i / kRate;
        const float swell = std::min(1.0f, time / 0.05f);
        const float fade = std::min(1.0f, (seconds - time) / 0.12f);
        const float vib = 1 + vibrato * std::sin(kTwoPi * 5.5f * time) * std::min(1.0f, time / 0.3f);
        phase += kTwoPi * freq * vib / kRate;
        float s = 0;
        for (int h = 1; h <= 10; ++h) {
            const float rolloff = std::pow(float(h), -1.0f - 1.2f * (1 - brightness * swell));
            s += rolloff * std::sin(phase * h);
        }
        t[i] = 0.5f * s * swell * std::max(fade, 0.0f);
    }
    return t;
}

// A small room, or a great hall: a few combs and all-passes (Schroeder's reverberator).
Track Reverb(const Track& dry, float size, float mix, float extraSeconds) {
    Track out = dry;
    out.resize(dry.size() + At(extraSeconds), 0.0f);
    Track wet(out.size(), 0.0f);
    const float combDelays[4] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
    for (float d : combDelays) {
        const size_t delay = std::max<size_t>(1, At(d * size));
        const float feedback = std::pow(0.001f, d / 0.7f);  // dies away in 0.7 s per unit of size
        Track line(out.size(), 0.0f);
        for (size_t i = 0; i < out.size(); ++i) {
            const float in = i < dry.size() ? dry[i] : 0.0f;
            line[i] = in + (i >= delay ? line[i - delay] * feedback : 0.0f);
            wet[i] += line[i] * 0.25f;
        }
    }
    for (float d : {0.005f, 0.0017f}) {
        const size_t delay = std::max<size_t>(1, At(d * size));
        Track line(wet.size(), 0.0f);
        for (size_t i = 0; i < wet.size(); ++i) {
            const float delayed = i >= delay ? line[i - delay] : 0.0f;
            line[i] = wet[i] + 0.7f * delayed;
            wet[i] = delayed - 0.7f * line[i];
        }
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] = out[i] * (1 - mix) + wet[i] * mix;
    return out;
}

// Gentle ends (no click when a sound starts or stops) and a peak below full scale.
Track Finish(Track t, float peak, float fadeIn = 0.004f, float fadeOut = 0.02f) {
    const size_t in = At(fadeIn), out = At(fadeOut);
    for (size_t i = 0; i < in && i < t.size(); ++i) t[i] *= float(i) / in;
    for (size_t i = 0; i < out && i < t.size(); ++i) t[t.size() - 1 - i] *= float(i) / out;
    float loudest = 0;
    for (float s : t) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0)
        for (float& s : t) s *= peak / loudest;
    return t;
}

Track Click() {
    Track t = Silence(0.07f);
    Track tick = Noise(0.02f, 11);
    Filter(tick, Biquad::BandPass(3200, 1.2f));
    for (size_t i = 0; i < tick.size(); ++i) tick[i] *= std::exp(-(i / kRate) / 0.0035f);
    MixIn(t, tick, 0, 1.0f);
    MixIn(t, Struck(1850, {1, 2.7f}, {0.012f, 0.006f}, {0.5f, 0.2f}, 0.06f, 0.0005f), 0);
    MixIn(t, Drum(260, 160, 0.01f, 0.04f, 12), 0, 0.3f);
    return Finish(t, 0.7f, 0.0008f, 0.01f);
}

Track Chime() {
    // A struck slab of stone: inharmonic partials, the high ones short-lived.
    Track t = Struck(660, {1, 2.76f, 5.40f, 8.93f, 13.3f}, {0.7f, 0.35f, 0.18f, 0.1f, 0.05f},
                     {1, 0.5f, 0.3f, 0.15f, 0.08f}, 1.3f, 0.003f);
    Track second = Struck(990, {1, 2.76f, 5.4f}, {0.5f, 0.25f, 0.12f}, {0.5f, 0.2f, 0.1f}, 1.0f, 0.003f);
    MixIn(t, second, 0.07f, 0.6f);
    return Finish(Reverb(t, 1.0f, 0.25f, 0.4f), 0.6f, 0.002f, 0.15f);
}

Track Drums() {
    // Two bars of slow war drums: deep strokes with lighter answers, in a stone hall.
    Track t = Silence(6.0f);
    const float beat = 0.42f;
    const int pattern[16] = {2, 0, 1, 0, 2, 0, 1, 1, 2, 0, 1, 0, 2, 1, 2, 0};
    for (int i = 0; i < 16; ++i) {
        if (pattern[i] == 0) continue;
        const float when = i * beat * 0.5f + 0.02f;
        if (pattern[i] == 2) MixIn(t, Drum(120, 52, 0.45f, 1.2f, 20 + i), when, 1.0f);
        else MixIn(t, Drum(190, 95, 0.2f, 0.6f, 40 + i), when, 0.45f);
    }
    MixIn(t, Drum(110, 46, 0.9f, 2.0f, 60), 16 * beat * 0.5f + 0.02f, 1.1f);
    return Finish(Reverb(t, 2.2f, 0.3f, 0.5f), 0.85f, 0.002f, 0.4f);
}

Track Incoming() {
    // A rising rush of air that ends in a ringing strike as the sword arrives.
    constexpr float kStrike = 1.8f;
    Track t = Silence(3.6f);
    Track air = Noise(kStrike + 0.1f, 31);
    Biquad band = Biquad::BandPass(200, 1.5f);
    for (size_t i = 0; i < air.size(); ++i) {
        const float time = i / kRate;
        const float rise = std::min(1.0f, time / kStrike);
        if (i % 32 == 0) band.Retune(200 * std::pow(20.0f, rise * rise), 1.8f);
        air[i] = band(air[i]) * std::pow(rise, 2.2f) * std::min(1.0f, (kStrike + 0.1f - time) / 0.05f);
    }
    MixIn(t, air, 0, 2.2f);
    MixIn(t, Drum(90, 38, 0.6f, 1.6f, 32), kStrike, 1.0f);
    // The ring of steel: a few high, long partials.
    MixIn(t,
          Struck(523, {1, 2.42f, 3.93f, 5.8f, 7.1f}, {1.2f, 0.8f, 0.5f, 0.35f, 0.25f}, {0.5f, 0.35f, 0.3f, 0.2f, 0.15f},
                 1.7f, 0.001f),
          kStrike, 0.7f);
    return Finish(Reverb(t, 1.6f, 0.3f, 0.3f), 0.88f, 0.01f, 0.3f);
}

Track Wind() {
    // Twenty seconds of air moving over rock: noise in a slowly wandering band, in gusts, with a
    // faint whistle on top.
    const float seconds = 20;
    Track t = Noise(seconds, 41);
    Track whistle = Noise(seconds, 43);
    Biquad body = Biquad::BandPass(500, 0.7f), tone = Biquad::BandPass(1200, 12);
    for (size_t i = 0; i < t.size(); ++i) {
        const float time = i / kRate;
        const float wander = 0.5f + 0.5f * Fbm(time * 0.35f, 0.5f, 45u, 3);
        if (i % 64 == 0) {
            body.Retune(280 + 700 * wander, 0.8f);
            tone.Retune(900 + 900 * wander, 14);
        }
        const float gust = 0.35f + 0.65f * Smoothstep(-0.3f, 0.6f, Fbm(time * 0.22f, 2.5f, 47u, 3));
        t[i] = body(t[i]) * gust + tone(whistle[i]) * 0.35f * gust * gust;
    }
    Filter(t, Biquad::LowPass(2500, 0.7f));
    for (size_t i = 0; i < t.size(); ++i) {
        const float time = i / kRate;
        t[i] *= std::min({1.0f, time / 2.0f, (seconds - time) / 2.5f});
    }
    return Finish(t, 0.5f, 0.01f, 0.05f);
}

Track Scream() {
    // A cry far away down the corridors: a voice on "ah", rising then falling, softened by
    // distance and repeated by the stone.
    const float seconds = 1.5f;
    Track voice = Silence(seconds);
    Rng rng(51);
    float phase = 0;
    for (size_t i = 0; i < voice.size(); ++i) {
        const float time = i / kRate;
        const float contour =
            time < 0.35f ? 480 + 260 * Smoothstep(0, 0.35f, time) : 740 - 330 * Smoothstep(0.35f, seconds, time);
        const float freq = contour * (1 + 0.02f * std::sin(kTwoPi * 6 * time));
        phase += freq / kRate;
        phase -= std::floor(phase);
        const float glottal = (phase < 0.4f ? std::sin(3.1416f * phase / 0.4f) : 0.0f) + 0.08f * rng.Range(-1, 1);
        const float env = Smoothstep(0, 0.08f, time) * (1 - Smoothstep(seconds - 0.5f, seconds, time));
        voice[i] = glottal * env;
    }
    Track formants = Silence(seconds);
    const float bands[3][2] = {{800, 1.0f}, {1150, 0.5f}, {2900, 0.25f}};
    for (const auto& band : bands) {
        Track part = voice;
        Filter(part, Biquad::BandPass(band[0], 6));
        MixIn(formants, part, 0, band[1]);
    }
    Filter(formants, Biquad::LowPass(2200, 0.7f));
    // Echoes down the halls, then a long reverberant tail.
    Track far = Silence(4.0f);
    MixIn(far, formants, 0.05f, 0.6f);
    MixIn(far, formants, 0.33f, 0.35f);
    MixIn(far, formants, 0.71f, 0.2f);
    MixIn(far, formants, 1.20f, 0.1f);
    return Finish(Reverb(far, 3.0f, 0.55f, 0.0f), 0.6f, 0.01f, 0.4f);
}

Track Water() {
    // A brook: a bed of filtered noise and many small bubbles. The bubbles wrap around the end,
    // so the sound played again straight after itself continues without a seam.
    const float seconds = 4;
    const size_t n = At(seconds);
    Track bed = Noise(seconds + 0.5f, 61);
    Filter(bed, Biquad::BandPass(700, 0.6f));
    Filter(bed, Biquad::LowPass(1800, 0.7f));
    Track t(n, 0.0f);
    // Cross-fade the extra half second into the start so the bed is circular.
    const size_t overlap = At(0.5f);
    for (size_t i = 0; i < n; ++i) t[i] = bed[i] * 0.35f;
    for (size_t i = 0; i < overlap; ++i) {
        const float k = float(i) / overlap;
        t[i] = (bed[i] * k + bed[n + i] * (1 - k)) * 0.35f;
    }
    Rng rng(63);
    for (int b = 0; b < 170; ++b) {
        const size_t start = size_t(rng.Uniform() * n);
        const float freq = rng.Range(380, 1500), length = rng.Range(0.015f, 0.06f), gain = rng.Range(0.1f, 0.5f);
        float phase = 0;
        for (size_t i = 0; i < At(length); ++i) {
            const float time = i / kRate;
            phase += kTwoPi * freq * (1 + 2.5f * time / length) / kRate;  // bubbles rise in pitch
            const float env = std::exp(-time / (length * 0.35f)) * std::min(1.0f, time / 0.002f);
            t[(start + i) % n] += gain * env * std::sin(phase);
        }
    }
    return Finish(t, 0.55f, 0.008f, 0.008f);
}

Track Win() {
    // Three quick calls and a held major chord, with a timpani stroke under it.
    Track t = Silence(2.6f);
    const float g4 = 392.0f, c5 = 523.25f, e5 = 659.25f, g5 = 783.99f, c6 = 1046.5f;
    for (int i = 0; i < 3; ++i) MixIn(t, Brass(g4, 0.12f, 0.7f, 0), 0.02f + i * 0.14f, 0.5f);
    MixIn(t, Brass(c5, 0.3f, 0.8f, 0), 0.44f, 0.5f);
    for (float f : {c5, e5, g5, c6}) MixIn(t, Brass(f, 1.6f, 0.9f), 0.76f, f == c6 ? 0.25f : 0.35f);
    MixIn(t, Drum(110, 80, 0.5f, 1.4f, 71), 0.76f, 0.6f);
    return Finish(Reverb(t, 1.3f, 0.22f, 0.3f), 0.85f, 0.004f, 0.3f);
}

Track Lose() {
    // Four notes falling by half steps, the last one sagging and wavering.
    Track t = Silence(2.8f);
    const float notes[4] = {233.08f, 220.0f, 207.65f, 196.0f};
    for (int i = 0; i < 3; ++i) MixIn(t, Brass(notes[i], 0.42f, 0.35f, 0.002f), 0.02f + i * 0.45f, 0.6f);
    Track last = Silence(1.3f);
    float phase = 0;
    for (size_t i = 0; i < last.size(); ++i) {
        const float time = i / kRate;
        const float freq = notes[3] * (1 - 0.06f * Smoothstep(0.2f, 1.2f, time)) *
                           (1 + 0.012f * std::sin(kTwoPi * 5 * time) * Smoothstep(0.1f, 0.4f, time));
        phase += kTwoPi * freq / kRate;
        float s = 0;
        for (int h = 1; h <= 8; ++h) s += std::pow(float(h), -1.8f) * std::sin(phase * h);
        last[i] = 0.5f * s * std::min(1.0f, time / 0.05f) * std::max(0.0f, std::min(1.0f, (1.3f - time) / 0.5f));
    }
    MixIn(t, last, 1.37f, 0.6f);
    Filter(t, Biquad::LowPass(1800, 0.7f));
    return Finish(Reverb(t, 1.3f, 0.22f, 0.2f), 0.6f, 0.004f, 0.3f);
}

}  // namespace

std::vector<float> Compose(assets::Tune tune) {
    switch (tune) {
        case assets::Tune::Click: return Click();
        case assets::Tune::Chime: return Chime();
        case assets::Tune::Drums: return Drums();
        case assets::Tune::Incoming: return Incoming();
        case assets::Tune::Wind: return Wind();
        case assets::Tune::Scream: return Scream();
        case assets::Tune::Water: return Water();
        case assets::Tune::Win: return Win();
        case assets::Tune::Lose: return Lose();
    }
    return {};
}

}  // namespace assetgen
