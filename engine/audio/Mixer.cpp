/*
 * Renders the newest snapshot into interleaved stereo floats. The game thread fills the back
 * buffer from BeginSnapshot and swaps it into the middle with Publish; Render swaps the middle
 * with its front buffer, so neither side waits for the other. Render then matches voices to their
 * lasting state by slot, starts a fade for those that left, and sums voices and fades block by
 * block into mix_ before clipping. BeginSnapshot and Publish belong on one thread, in that order,
 * and Render must not run twice at once.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// A voice cut off mid-sound (its source stopped or went away) fades from its
// last sample to zero over this many frames instead of clicking.
constexpr int kTailFrames = 64;
// Positional voices never pan fully to one side, so the far ear still hears a little.
constexpr float kPanWidth = 0.8f;
// The sum stays linear up to this level and bends smoothly towards full scale above it.
constexpr float kClipKnee = 0.9f;
constexpr float kQuarterPi = 0.78539816339744831f;
constexpr float kSqrt2 = 1.41421356237309505f;

// The bend starts with slope 1 at the knee, so there is no corner, and levels off towards 1.0. An
// input of 1.0 gives 0.9 + 0.1 * tanh(1), about 0.976.
float SoftClip(float x) {
    const float a = std::fabs(x);
    if (a <= kClipKnee) return x;
    const float bent =
        kClipKnee + (1.0f - kClipKnee) * std::tanh((a - kClipKnee) / (1.0f - kClipKnee));
    return x < 0.0f ? -bent : bent;
}

// One voice's stretch of a block: read position, gains and their ramps in, the
// position and the last frame written out.
struct VoiceRun {
    // Stereo data is interleaved, so frame i starts at 2 * i; `length` counts frames, not values.
    const int16_t* data;
    int length;
    bool loop;
    // Both in frames of the clip, not of the output. Double keeps the fraction exact enough deep
    // into long clips.
    double step, position;
    // Gains at the start of the block, then their change per output frame.
    float direct, left, right, dDirect, dLeft, dRight;
    float lastL = 0.0f, lastR = 0.0f;
};

// Reads the clip with linear interpolation, filters it (filters: low L, low R,
// high L, high R) and adds the plain stereo part and the panned mono part into `mix`.
template <bool Stereo, bool Low, bool High>
void MixFrames(VoiceRun& r, float* mix, int frames, Biquad* const* filters) {
    const int16_t* data = r.data;
    constexpr float k = AudioClip::kToFloat;
    const int length = r.length;
    double pos = r.position;
    float gDirect = r.direct, gLeft = r.left, gRight = r.right;
    float outL = 0.0f, outR = 0.0f;
    for (int i = 0; i < frames; ++i) {
        // A loop wraps here, by fmod because a step may be longer than the clip. A clip that ends
        // leaves the rest of the block as it was, and outL and outR keep its last frame.
        if (pos >= length) {
            if (!r.loop) break;
            pos = std::fmod(pos, static_cast<double>(length));
        }
        const int i0 = static_cast<int>(pos);
        const auto frac = static_cast<float>(pos - i0);
        int i1 = i0 + 1;
        // The last frame has no successor: a loop blends into frame 0, a single play into silence.
        // With a last sample of 0.4 and a position 0.25 past it, a single play gives 0.3.
        const bool past = i1 >= length;
        if (past) i1 = 0;
        const bool silentAfter = past && !r.loop;
        float l, rr;
        if constexpr (Stereo) {
            const float l0 = k * data[2 * i0], r0 = k * data[2 * i0 + 1];
            const float l1 = silentAfter ? 0.0f : k * data[2 * i1];
            const float r1 = silentAfter ? 0.0f : k * data[2 * i1 + 1];
            l = l0 + (l1 - l0) * frac;
            rr = r0 + (r1 - r0) * frac;
            if constexpr (Low) {
                l = filters[0]->Process(l);
                rr = filters[1]->Process(rr);
            }
            if constexpr (High) {
                l = filters[2]->Process(l);
                rr = filters[3]->Process(rr);
            }
        } else {
            const float a = k * data[i0];
            const float b = silentAfter ? 0.0f : k * data[i1];
            l = a + (b - a) * frac;
            // Mono clips run only the left filter of each pair, and both ears take its result.
            if constexpr (Low) l = filters[0]->Process(l);
            if constexpr (High) l = filters[2]->Process(l);
            rr = l;
        }
        // Stepping the gains before use makes the last frame of the block land on the target.
        gDirect += r.dDirect;
        gLeft += r.dLeft;
        gRight += r.dRight;
        // The positional part is folded to mono before panning; the direct part keeps the clip's
        // own stereo.
        const float mono = 0.5f * (l + rr);
        outL = gDirect * l + gLeft * mono;
        outR = gDirect * rr + gRight * mono;
        mix[2 * i] += outL;
        mix[2 * i + 1] += outR;
        pos += r.step;
    }
    r.position = pos;
    r.lastL = outL;
    r.lastR = outR;
}

}  // namespace

Mixer::Mixer() = default;

// Follows min / distance, shifted and scaled to reach exactly 0 at maxDistance. With 1 and 500, a
// distance of 2 gives (0.5 - 0.002) / 0.998, about 0.499. Past the two checks min < distance < max
// holds, so the last division cannot be by zero.
float Mixer::DistanceGain(float distance, float minDistance, float maxDistance) {
    if (!(distance > minDistance)) return 1.0f;
    if (!(distance < maxDistance) || minDistance <= 0.0f) return 0.0f;
    const float g = minDistance / distance;
    const float floor = minDistance / maxDistance;
    return (g - floor) / (1.0f - floor);
}

MixSnapshot& Mixer::BeginSnapshot() {
    MixSnapshot& s = slots_[static_cast<size_t>(back_)];
    // Render only reads snapshots, so old clip references are dropped here, on the thread that
    // fills them, and not in the audio callback.
    for (int i = 0; i < s.voiceCount; ++i)
        s.voices[static_cast<size_t>(i)].clip.reset();
    s.voiceCount = 0;
    s.listenerRight = Vector3(1.0f, 0.0f, 0.0f);
    s.listenerVolume = 1.0f;
    s.listenerPaused = false;
    return s;
}

void Mixer::Publish() {
    // The low two bits name a buffer and kFresh marks it as unread. If Render has not taken the
    // previous snapshot, that one comes back as the new back buffer and is simply overwritten. The
    // release half of the exchange makes the filled voices visible to the audio thread.
    const uint32_t old =
        middle_.exchange(static_cast<uint32_t>(back_) | kFresh, std::memory_order_acq_rel);
    back_ = static_cast<int>(old & 3u);
}

void Mixer::AcquireLatest() {
    // Without something fresh the front buffer stays in use; swapping anyway would bring back an
    // older snapshot.
    if ((middle_.load(std::memory_order_acquire) & kFresh) == 0) return;
    const uint32_t old = middle_.exchange(static_cast<uint32_t>(front_), std::memory_order_acq_rel);
    front_ = static_cast<int>(old & 3u);
}

void Mixer::Render(float* interleavedStereo, int frames, int sampleRate) {
    if (!interleavedStereo || frames <= 0) return;
    AcquireLatest();
    // The step through a clip is divided by the rate, so without a usable rate the output is
    // silence.
    if (sampleRate <= 0) {
        std::fill(interleavedStereo, interleavedStereo + 2 * frames, 0.0f);
        return;
    }
    const MixSnapshot& snap = slots_[static_cast<size_t>(front_)];
    const int count = std::clamp(snap.voiceCount, 0, MixSnapshot::kMaxVoices);

    // Claim each voice's state; a second voice naming a claimed slot is skipped.
    ++pass_;
    for (int i = 0; i < count; ++i) {
        const int slot = snap.voices[static_cast<size_t>(i)].slot;
        if (slot < 0 || slot >= MixSnapshot::kMaxVoices) continue;
        VoiceState& s = states_[static_cast<size_t>(slot)];
        // Comparing with the pass number saves clearing marks on each call. `owner` lets the block
        // loop below pass over the duplicate.
        if (s.seenIn == pass_) continue;
        s.seenIn = pass_;
        s.owner = i;
    }
    // Voices that left the snapshot stop here, fading out from where they were.
    for (VoiceState& s : states_) {
        if (s.active && s.seenIn != pass_) {
            s.active = false;
            // A voice whose last frame was zero can stop at once without a click.
            s.tail = (s.lastL != 0.0f || s.lastR != 0.0f) ? kTailFrames : 0;
        }
    }

    for (int done = 0; done < frames;) {
        const int n = std::min(kBlockFrames, frames - done);
        std::fill(mix_.begin(), mix_.begin() + 2 * n, 0.0f);
        for (int i = 0; i < count; ++i) {
            const MixVoice& v = snap.voices[static_cast<size_t>(i)];
            if (v.slot < 0 || v.slot >= MixSnapshot::kMaxVoices) continue;
            VoiceState& s = states_[static_cast<size_t>(v.slot)];
            if (s.owner != i) continue;
            RenderVoice(snap, v, s, n, sampleRate);
        }
        for (VoiceState& s : states_) {
            if (s.tail > 0) RenderTail(s, n);
        }
        float* out = interleavedStereo + 2 * done;
        // Clipping comes after the sum, since voices that are fine alone can exceed full scale
        // together.
        for (int k = 0; k < 2 * n; ++k)
            out[k] = SoftClip(mix_[static_cast<size_t>(k)]);
        done += n;
    }
}

void Mixer::StereoFilter::Configure(Biquad::Kind kind, float wantedCutoff, float wantedQ,
                                    int sampleRate, bool rateChanged) {
    // A stored cutoff of 0 means off, so the filter's memory is cleared when it is next switched
    // on and no old sound leaks out.
    if (!(wantedCutoff > 0.0f)) {
        cutoff = 0.0f;
        return;
    }
    if (cutoff == 0.0f) {
        left.Reset();
        right.Reset();
    }
    // Coefficients cost a sine and a cosine, so they are redone only when an input changed.
    if (rateChanged || cutoff != wantedCutoff || q != wantedQ) {
        const auto fs = static_cast<float>(sampleRate);
        left.Configure(kind, wantedCutoff, wantedQ, fs);
        right.Configure(kind, wantedCutoff, wantedQ, fs);
        cutoff = wantedCutoff;
        q = wantedQ;
    }
}

void Mixer::ConfigureFilters(const MixVoice& v, VoiceState& s, int sampleRate) {
    // Compared before filterRate is overwritten, and passed to both filters so that each
    // recomputes.
    const bool rateChanged = s.filterRate != sampleRate;
    s.filterRate = sampleRate;
    s.low.Configure(Biquad::Kind::LowPass, v.lowPassCutoff, v.lowPassQ, sampleRate, rateChanged);
    s.high.Configure(Biquad::Kind::HighPass, v.highPassCutoff, v.highPassQ, sampleRate,
                     rateChanged);
}

void Mixer::RenderVoice(const MixSnapshot& snap, const MixVoice& v, VoiceState& s, int frames,
                        int sampleRate) {
    const AudioClip* clip = v.clip.get();
    // A clip whose samples are still being made plays as silence until they are there.
    if (!clip || clip->samples() == 0 || !clip->ready()) return;
    const int length = clip->samples();
    const bool stereo = clip->channels() == 2;
    const int16_t* data = clip->data();

    // Where this block should end up: silent while held, else volume, distance and pan.
    const bool held =
        v.paused || (snap.listenerPaused && !v.ignoreListenerPause) || !(v.rate > 0.0f);
    const float volume =
        held ? 0.0f
             : Mathf::Clamp01(v.volume) *
                   (v.ignoreListenerVolume ? 1.0f : Mathf::Clamp01(snap.listenerVolume));
    const float blend = Mathf::Clamp01(v.spatialBlend);
    float panL = 1.0f, panR = 1.0f, fade = 1.0f;
    if (blend > 0.0f) {
        const float distance = glm::length(v.offset);
        fade = DistanceGain(distance, v.minDistance, v.maxDistance);
        // Too close to the listener there is no usable direction, so both sides stay at full gain.
        if (distance > 1e-4f) {
            const float side =
                std::clamp(glm::dot(v.offset, snap.listenerRight) / distance, -1.0f, 1.0f);
            // Equal-power panning scaled so that straight ahead gives 1 on both sides. Fully
            // right, theta is 1.8 * pi / 4: the left gain is about 0.22, and the right, about
            // 1.40, is capped at 1.
            const float theta = (side * kPanWidth + 1.0f) * kQuarterPi;
            panL = std::min(1.0f, std::cos(theta) * kSqrt2);
            panR = std::min(1.0f, std::sin(theta) * kSqrt2);
        }
    }
    const float directTarget = (1.0f - blend) * volume;
    const float leftTarget = blend * volume * fade * panL;
    const float rightTarget = blend * volume * fade * panR;

    // The inactive case matters even with an unchanged serial: a voice that was culled and returns
    // must start from the snapshot's time, not from its old position.
    if (!s.active || s.serial != v.serial) {
        s.active = true;
        s.serial = v.serial;
        s.tail = 0;
        const float start = v.time > 0.0f ? std::min(v.time, clip->length()) : 0.0f;
        // Seconds become clip frames: 0.5 s at 44100 Hz is frame 22050.
        s.position = static_cast<double>(start) * clip->frequency();
        s.low.cutoff = s.high.cutoff = 0.0f;  // filters start from rest
        // From the clip's start the attack is the clip's own; mid-clip it fades in.
        const bool fromStart = start <= 0.0f;
        s.direct = fromStart ? directTarget : 0.0f;
        s.gainL = fromStart ? leftTarget : 0.0f;
        s.gainR = fromStart ? rightTarget : 0.0f;
    }
    // Cleared before the early returns, so a held or finished voice that later leaves the snapshot
    // starts no fade.
    s.lastL = s.lastR = 0.0f;
    if (held && s.direct == 0.0f && s.gainL == 0.0f && s.gainR == 0.0f) return;  // holds its place
    if (!v.loop && s.position >= length) return;                                 // finished

    ConfigureFilters(v, s, sampleRate);
    const bool lowPass = v.lowPassCutoff > 0.0f;
    const bool highPass = v.highPassCutoff > 0.0f;

    VoiceRun run;
    run.data = data;
    run.length = length;
    run.loop = v.loop;
    // Also converts between sample rates: a 44100 Hz clip at rate 1 into 48000 Hz output advances
    // 0.91875 frames per output frame.
    run.step = static_cast<double>(v.rate) * clip->frequency() / static_cast<double>(sampleRate);
    run.position = s.position;
    const float inv = 1.0f / static_cast<float>(frames);
    run.direct = s.direct;
    run.left = s.gainL;
    run.right = s.gainR;
    run.dDirect = (directTarget - s.direct) * inv;
    run.dLeft = (leftTarget - s.gainL) * inv;
    run.dRight = (rightTarget - s.gainR) * inv;
    Biquad* f[4] = {&s.low.left, &s.low.right, &s.high.left, &s.high.right};
    using Loop = void (*)(VoiceRun&, float*, int, Biquad* const*);
    // One loop per kind of voice, so the per-sample work has no branches on it.
    static constexpr Loop kLoops[8] = {
        MixFrames<false, false, false>, MixFrames<false, false, true>,
        MixFrames<false, true, false>,  MixFrames<false, true, true>,
        MixFrames<true, false, false>,  MixFrames<true, false, true>,
        MixFrames<true, true, false>,   MixFrames<true, true, true>};
    // The index packs the three flags in the order of the table: stereo with only a high-pass is 4
    // + 1 = 5, MixFrames<true, false, true>.
    kLoops[(stereo ? 4 : 0) + (lowPass ? 2 : 0) + (highPass ? 1 : 0)](run, mix_.data(), frames, f);
    s.position = run.position;
    // Stored as the exact targets, not the ramp's summed result, whose rounding could miss zero
    // and defeat the test that lets a held voice stop.
    s.direct = directTarget;
    s.gainL = leftTarget;
    s.gainR = rightTarget;
    s.lastL = run.lastL;
    s.lastR = run.lastR;
}

// Repeats the voice's last frame with falling weight: 64/64, 63/64 and so on to 1/64. `tail` keeps
// the count, so a fade can continue in the next block or the next call.
void Mixer::RenderTail(VoiceState& s, int frames) {
    float* mix = mix_.data();
    for (int i = 0; i < frames && s.tail > 0; ++i, --s.tail) {
        const float k = static_cast<float>(s.tail) / static_cast<float>(kTailFrames);
        mix[2 * i] += s.lastL * k;
        mix[2 * i + 1] += s.lastR * k;
    }
    if (s.tail == 0) s.lastL = s.lastR = 0.0f;
}

}  // namespace engine
