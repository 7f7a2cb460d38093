/*
 * Turns a clip recipe into float samples in three stages. The constructor splits the recipe into
 * pieces: one for the clip's own layers and one for each distinct note, with a list of the places
 * where that note sounds. RenderPiece builds a piece layer by layer in local buffers, each layer
 * passing through oscillator or noise, filter, envelope and tremolo, and Mix then adds the result
 * into the shared left_ and right_ under a lock. Finish must come after the last piece: it folds
 * or trims the ends, scales to the recipe's peak and hands the samples over.
 */
#include "game/sound/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace game {

namespace {

using Layer = ClipRecipe::Layer;
using Wave = ClipRecipe::Wave;

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
// A one-shot that is cut off by its clip's end fades over its last few milliseconds.
constexpr float kEndFadeSeconds = 0.003f;
// Swept filters are re-tuned this often (in samples).
constexpr int kFilterRetune = 16;

// Sine of a phase in cycles (any value), by a parabola with one refinement step:
// within about 0.1 % of full scale, plenty for synthesis and far cheaper than sin().
float FastSine(float cycles) {
    // The nearest whole cycle, without a floor() call (phases here are rarely negative).
    const float shifted = cycles + 0.5f;
    // The cast truncates towards zero, so a negative value can land one too high and is stepped
    // down on the next line. For cycles -0.7, shifted is -0.2, whole goes from 0 to -1, and x
    // becomes 0.3, the same point of the cycle.
    auto whole = static_cast<float>(static_cast<int>(shifted));
    if (whole > shifted) whole -= 1.0f;
    float x = cycles - whole;  // -0.5 .. 0.5
    x *= kTwoPi;               // -pi .. pi
    // The parabola already meets the sine at 0, a quarter cycle and a half cycle. The refinement
    // below keeps those points, because y times its size equals y at 0 and at ±1, and only bends
    // the curve between them.
    const float y = (4.0f / kPi) * x - (4.0f / (kPi * kPi)) * x * std::fabs(x);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

// Removes the step of a saw or square at a phase wrap (polynomial band-limited step).
float PolyBlep(float t, float dt) {
    // Just after the wrap the correction climbs from -1 to 0 over one sample step, and just before
    // it from 0 to +1. A rising edge adds it and a falling edge subtracts it. With dt at 0 neither
    // branch is taken, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Xorshift noise scaled to -1 .. 1. The same seed gives the same sequence, so a layer sounds
// identical each time it is rendered. A zero state would stay zero for good, hence the substitute
// seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
    }

private:
    uint32_t state_;
};

// FNV-1a with the salt mixed into the start value. RenderPiece passes the layer index as salt, so
// layers that share a name still get different noise seeds.
uint32_t Hash(const std::string& text, uint32_t salt) {
    uint32_t h = 2166136261u ^ salt;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

/// Envelope level `i` samples after the note starts, for a note held `gate` samples.
struct EnvelopeShape {
    // release must be above zero because Fill divides by it; RenderLayer passes at least 1. attack
    // and decay may be zero, since the segments that divide by them are then empty.
    float attack, decay, sustain, release;  // in samples (sustain a level)

    // Fill uses this for the level at the moment of release, which may fall inside the attack or
    // the decay.
    float Held(float i) const {
        if (i < attack) return i / attack;
        const float d = i - attack;
        if (d < decay) {
            const float x = 1.0f - d / decay;
            return sustain + (1.0f - sustain) * x * x;
        }
        return sustain;
    }
    /// Fills `g` with level × the envelope of a note held `gate` samples, segment by segment.
    void Fill(float* g, size_t n, float gate, float level) const {
        // Turns a time in samples into the index of the first whole sample at or after it, limited
        // to 0 .. n so that no segment runs past the buffer.
        const auto upTo = [n](float samples) {
            return std::min(n, static_cast<size_t>(std::max(0.0f, std::ceil(samples))));
        };
        const size_t held = upTo(gate);
        // Both ends are limited to the held part, so a short gate cuts the attack or decay off and
        // goes straight to the release.
        const size_t attackEnd = std::min(held, upTo(attack));
        const size_t decayEnd = std::min(held, upTo(attack + decay));
        size_t i = 0;
        for (; i < attackEnd; ++i)
            g[i] = level * static_cast<float>(i) / attack;
        const float invDecay = decay > 0.0f ? 1.0f / decay : 0.0f;
        for (; i < decayEnd; ++i) {
            const float x = 1.0f - (static_cast<float>(i) - attack) * invDecay;
            g[i] = level * (sustain + (1.0f - sustain) * x * x);
        }
        for (; i < held; ++i)
            g[i] = level * sustain;
        // The release starts from the level actually reached, which avoids a jump. With an attack
        // of 100 samples and a gate of 50 it falls from half of level, along a squared curve that
        // reaches zero release samples after the gate.
        const float from = level * Held(gate);
        const float invRelease = 1.0f / release;
        for (; i < n; ++i) {
            const float x = std::max(0.0f, 1.0f - (static_cast<float>(i) - gate) * invRelease);
            g[i] = from * x * x;
        }
    }
};

/// A stereo (or mono: right empty) buffer.
struct Buffer {
    std::vector<float> left, right;
    size_t size() const { return left.size(); }
};

// What RenderLayer needs to know about one layer of one piece. It holds the layer by reference, so
// the recipe must outlive the job.
struct LayerJob {
    const Layer& layer;
    float noteHz;
    double gateSeconds;  // how long the clip or note is held
    float velocity;
    double loopSeconds;  // > 0: a steady layer of a loop
    uint32_t seed;
};

// Moves a rate to the nearest one that completes whole cycles in the loop, at least one, so the
// wave meets itself at the seam. 100.3 Hz over 2 s is 200.6 cycles, rounded to 201, which gives
// 100.5 Hz. Outside steady layers loopSeconds is 0 and the rate is left alone.
float Quantise(float hz, double loopSeconds) {
    if (loopSeconds <= 0.0 || hz <= 0.0f) return hz;
    const double cycles = std::max(1.0, std::round(hz * loopSeconds));
    return static_cast<float>(cycles / loopSeconds);
}

// Running state of one unison copy. phase is in cycles, 0 up to 1; sweepStep multiplies hz after
// each sample; vibratoStep is in cycles per sample, vibratoDepth in octaves, and duty is the high
// share of a square's cycle.
struct Oscillator {
    float hz, sweepStep, sweepSamples, phase, vibratoStep, vibratoDepth, duty, invRate;
};

// One oscillator copy added into `left` (and `right` when not null) at gains gl, gr.
template <Wave W, bool Vibrato, bool Wide>
void Oscillate(Oscillator o, size_t n, float gl, float gr, float* left, float* right) {
    // Lives outside the lambda, as does o, so both runs below continue the same vibrato and phase
    // without a click between them.
    float vibratoPhase = 0.0f;
    auto run = [&](size_t from, size_t to, float sweepStep) {
        for (size_t i = from; i < to; ++i) {
            float f = o.hz;
            if constexpr (Vibrato) {
                f *= std::exp2(o.vibratoDepth * FastSine(vibratoPhase));
                vibratoPhase += o.vibratoStep;
            }
            // Half a cycle per sample is the most the phase may move. That lets a single
            // subtraction handle the wrap and keeps PolyBlep's two zones from overlapping.
            const float dt = std::min(0.5f, f * o.invRate);
            const float p = o.phase;
            float v;
            if constexpr (W == Wave::Sine) {
                v = FastSine(p);
            } else if constexpr (W == Wave::Triangle) {
                // The triangle has no step at the wrap, only a corner, so it goes without
                // PolyBlep.
                v = 4.0f * std::fabs(p - 0.5f) - 1.0f;
            } else if constexpr (W == Wave::Saw) {
                // A saw drops from 1 to -1 at the wrap, so the correction is subtracted; both
                // sides of the step then meet near 0.
                v = 2.0f * p - 1.0f - PolyBlep(p, dt);
            } else {
                // Phase since the falling edge, wrapped into 0 .. 1: p 0.1 with duty 0.25 gives
                // 0.85. The pulse rises at phase 0 and falls at duty, so each edge gets its own
                // correction with opposite sign. At duty 0.25 the levels become 1.5 and -0.5,
                // which average to zero.
                float fall = p - o.duty;
                if (fall < 0.0f) fall += 1.0f;
                // Less the pulse's average, so narrow pulses stay centred on zero.
                v = (p < o.duty ? 1.0f : -1.0f) - (2.0f * o.duty - 1.0f) + PolyBlep(p, dt) -
                    PolyBlep(fall, dt);
            }
            o.phase += dt;
            if (o.phase >= 1.0f) o.phase -= 1.0f;
            o.hz *= sweepStep;
            left[i] += gl * v;
            if constexpr (Wide) right[i] += gr * v;
        }
    };
    // The pitch sweeps, then holds.
    const size_t sweepEnd =
        o.sweepStep == 1.0f
            ? 0
            : std::min(n, static_cast<size_t>(std::ceil(std::max(0.0f, o.sweepSamples))));
    // The second run multiplies by 1, so the pitch stays where the sweep left it.
    run(0, sweepEnd, o.sweepStep);
    run(sweepEnd, n, 1.0f);
}

using OscillateFn = void (*)(Oscillator, size_t, float, float, float*, float*);

// Picks the instance with vibrato and width fixed at compile time, which keeps those tests out of
// the per-sample loop.
template <Wave W>
OscillateFn OscillationOf(bool vibrato, bool wide) {
    if (vibrato) return wide ? Oscillate<W, true, true> : Oscillate<W, true, false>;
    return wide ? Oscillate<W, false, true> : Oscillate<W, false, false>;
}

// Anything not listed becomes a square. Noise would land there too, but RenderLayer fills noise
// itself and does not come here for it.
OscillateFn Oscillation(Wave wave, bool vibrato, bool wide) {
    switch (wave) {
        case Wave::Sine:
            return OscillationOf<Wave::Sine>(vibrato, wide);
        case Wave::Triangle:
            return OscillationOf<Wave::Triangle>(vibrato, wide);
        case Wave::Saw:
            return OscillationOf<Wave::Saw>(vibrato, wide);
        default:
            return OscillationOf<Wave::Square>(vibrato, wide);
    }
}

/// Adds one layer into `out` (whose right channel is empty when mono), starting at `offset`.
void RenderLayer(const LayerJob& job, int sampleRate, Buffer& out, size_t offset,
                 std::vector<float>& scratchL, std::vector<float>& scratchR,
                 std::vector<float>& gain) {
    const Layer& l = job.layer;
    const auto fs = static_cast<float>(sampleRate);
    const bool steady = job.loopSeconds > 0.0;
    // A layer without its own length lasts until the end of the clip or note, less its late start.
    // If it would start at or after that end, it adds nothing.
    const double gate = l.length > 0.0f ? l.length : job.gateSeconds - l.start;
    if (gate <= 0.0) return;
    const size_t start = offset + static_cast<size_t>(std::lround(l.start * fs));
    if (start >= out.size()) return;
    const double tail = steady ? 0.0 : l.envelope.release;
    double audible = gate + tail;
    if (!steady && l.envelope.sustain == 0.0f) {
        audible = std::min(audible, static_cast<double>(l.envelope.attack + l.envelope.decay));
    }
    // Limited to the room left in the buffer, so the writes at the end of this method stay inside
    // it.
    const size_t n = std::min(out.size() - start, static_cast<size_t>(std::ceil(audible * fs)));
    const bool stereo = !out.right.empty();

    // A layer is rendered in stereo only when its copies spread across the field.
    const int copies = l.wave == Wave::Noise ? 1 : l.unison;
    const bool wide = stereo && copies > 1 && l.spread > 0.0f;
    // The oscillators add into these buffers, and the caller reuses them from layer to layer, so
    // they must be cleared here. The right one is touched only when wide.
    scratchL.assign(n, 0.0f);
    if (wide) scratchR.assign(n, 0.0f);

    // Oscillators (or noise) into the scratch buffers.
    const float base = l.frequency > 0.0f ? l.frequency : job.noteHz * l.ratio;
    // The target pitch: a fixed endFrequency wins over endRatio, which follows the note. With
    // neither set the pitch does not sweep.
    float end = base;
    if (l.endFrequency > 0.0f) {
        end = l.endFrequency;
    } else if (l.endRatio > 0.0f) {
        end = job.noteHz * l.endRatio;
    }
    const double sweepSeconds = l.sweep > 0.0f ? l.sweep : gate;
    const auto sweepSamples = static_cast<float>(sweepSeconds * fs);
    if (l.wave == Wave::Noise) {
        Noise noise(job.seed);
        for (size_t i = 0; i < n; ++i)
            scratchL[i] = noise.Next();
    }
    // Copies with differing pitch and phase add up in power rather than in amplitude, so the gain
    // falls with the square root: four copies get 0.5 each.
    const float copyGain = 1.0f / std::sqrt(static_cast<float>(copies));
    for (int k = 0; k < copies && l.wave != Wave::Noise; ++k) {
        const float place =
            copies > 1 ? static_cast<float>(k) / static_cast<float>(copies - 1) : 0.5f;
        // Angle of an equal-power pan. At spread 1 two copies get 0 and a quarter turn, hard left
        // and hard right; a middle copy gets an eighth turn, where the factor 1.414 brings both
        // gains to 1.
        const float theta = (wide ? (place * 2.0f - 1.0f) * l.spread + 1.0f : 1.0f) * 0.25f * kPi;
        Oscillator o;
        // detuneCents is the full width between the outermost copies: three copies at 20 cents lie
        // at -10, 0 and +10. Each copy is quantised after detuning, so each one closes the loop by
        // itself.
        o.hz =
            Quantise(base * std::exp2((place - 0.5f) * l.detuneCents / 1200.0f), job.loopSeconds);
        // A constant factor per sample, so the pitch moves evenly in octaves and covers end / base
        // after sweepSamples steps. The detuning between the copies is kept.
        o.sweepStep =
            (end != base && sweepSamples > 0.0f) ? std::pow(end / base, 1.0f / sweepSamples) : 1.0f;
        o.sweepSamples = sweepSamples;
        // Fraction of 0.37 k, giving start phases 0, 0.37, 0.74, 0.11 and so on, so the copies do
        // not all start on the same edge.
        o.phase = 0.37f * static_cast<float>(k) - std::floor(0.37f * static_cast<float>(k));
        o.vibratoStep = Quantise(l.vibratoHz, job.loopSeconds) / fs;
        o.vibratoDepth = l.vibratoCents / 1200.0f;
        o.duty = l.duty;
        o.invRate = 1.0f / fs;
        const float gl = copyGain * (wide ? std::cos(theta) * 1.41421356f : 1.0f);
        const float gr = copyGain * std::sin(theta) * 1.41421356f;
        float* right = wide ? scratchR.data() : nullptr;
        const bool vibrato = l.vibratoCents > 0.0f;
        Oscillation(l.wave, vibrato, wide)(o, n, gl, gr, scratchL.data(), right);
    }

    // Filter, with the cutoff swept like the pitch. A steady layer runs the filter
    // over the loop once first, so its end flows into its start.
    if (l.filter.cutoff > 0.0f) {
        const ClipRecipe::Filter& flt = l.filter;
        const float c1 = flt.endCutoff > 0.0f ? flt.endCutoff : flt.cutoff;
        // Without a sweep time of its own the cutoff follows the pitch sweep. The floor of 1 there
        // protects the division by filterSweep below.
        const float filterSweep = flt.sweep > 0.0f ? flt.sweep * fs : std::max(1.0f, sweepSamples);
        auto run = [&](std::vector<float>& x) {
            engine::Biquad bq;
            // Pass 0 runs for steady layers only and discards its output, leaving x unchanged for
            // pass 1, which continues with the same filter object. Each channel has its own
            // filter, since bq is local to the lambda.
            for (int pass = (steady ? 0 : 1); pass < 2; ++pass) {
                // Returns to the starting cutoff, as a sweep in the first pass has moved it.
                bq.Configure(flt.kind, flt.cutoff, flt.q, fs);
                for (size_t block = 0; block < n; block += kFilterRetune) {
                    const auto at = static_cast<float>(block);
                    // The extra block lets t reach 1, so the final cutoff is really set. With
                    // filterSweep 100, block 96 gives t 0.96 and block 112 gives 1; from 128 on
                    // the filter is left as it is.
                    if (c1 != flt.cutoff && at <= filterSweep + kFilterRetune) {
                        const float t = std::min(1.0f, at / filterSweep);
                        // Sweeps by ratio: from 400 to 1600 Hz, halfway is 800.
                        bq.Configure(flt.kind, flt.cutoff * std::pow(c1 / flt.cutoff, t), flt.q,
                                     fs);
                    }
                    const size_t to = std::min(n, block + kFilterRetune);
                    for (size_t i = block; i < to; ++i) {
                        const float y = bq.Process(x[i]);
                        if (pass == 1) x[i] = y;
                    }
                }
            }
        };
        run(scratchL);
        if (wide) run(scratchR);
    }

    // Envelope, tremolo and level into the output.
    const EnvelopeShape env{l.envelope.attack * fs, l.envelope.decay * fs, l.envelope.sustain,
                            std::max(1.0f, l.envelope.release * fs)};
    const float level = l.volume * job.velocity;
    gain.resize(n);
    // A steady layer has no attack or release, which would otherwise be heard at every turn of the
    // loop.
    if (steady) {
        std::fill(gain.begin(), gain.end(), level);
    } else {
        env.Fill(gain.data(), n, static_cast<float>(gate * fs), level);
    }
    if (l.tremoloDepth > 0.0f) {
        const float step = Quantise(l.tremoloHz, job.loopSeconds) / fs;
        const float depth = l.tremoloDepth * 0.5f;
        for (size_t i = 0; i < n; ++i) {
            // The quarter-cycle offset starts the tremolo at full gain. It only lowers the level:
            // depth 0.4 moves the gain between 1 and 0.6.
            gain[i] *= 1.0f - depth * (1.0f - FastSine(step * static_cast<float>(i) + 0.25f));
        }
    }
    float* left = out.left.data() + start;
    for (size_t i = 0; i < n; ++i)
        left[i] += gain[i] * scratchL[i];
    if (stereo) {
        float* right = out.right.data() + start;
        // A layer that is not wide has one signal, which feeds both channels equally.
        const float* from = wide ? scratchR.data() : scratchL.data();
        for (size_t i = 0; i < n; ++i)
            right[i] += gain[i] * from[i];
    }
}

// The furthest a set of layers can run past the gate. It is an upper bound that the callers add to
// the clip or note length when sizing buffers.
float LongestTail(const std::vector<Layer>& layers) {
    float tail = 0.0f;
    for (const Layer& l : layers)
        tail = std::max(tail, l.start + l.length + l.envelope.release);
    return tail;
}

// Brings each channel to exactly frames samples, which must be at least 1 for the modulo; the
// constructor sees to that.
void FinishEnds(const ClipRecipe& recipe, int sampleRate, Buffer& buf, size_t frames) {
    for (std::vector<float>* ch : {&buf.left, &buf.right}) {
        if (ch->empty()) continue;
        std::vector<float>& x = *ch;
        if (recipe.loop) {
            // Wraps the overhang round to the start, so tails ring on into the next turn. With
            // 1000 frames, sample 2300 is added to sample 300.
            for (size_t i = frames; i < x.size(); ++i)
                x[i % frames] += x[i];
        }
        x.resize(frames);
        if (!recipe.loop) {
            const size_t fade = std::min(frames, static_cast<size_t>(kEndFadeSeconds * sampleRate));
            for (size_t i = 0; i < fade; ++i) {
                // Counts back from the end, so the last sample becomes exactly 0. At 44100 Hz the
                // fade covers 132 samples.
                x[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
            }
        }
    }
}

}  // namespace

ClipSynth::ClipSynth(const ClipRecipe& recipe, int sampleRate)
    : recipe_(recipe), sampleRate_(sampleRate) {
    const auto fs = static_cast<double>(sampleRate);
    frames_ = static_cast<size_t>(std::max(1L, std::lround(recipe.duration * fs)));
    float tail = LongestTail(recipe.layers);
    for (const auto& inst : recipe.instruments)
        tail = std::max(tail, LongestTail(inst.layers));
    // Leaves room behind the clip's end for the longest tail; Finish later folds it in or cuts it
    // off.
    total_ = frames_ + static_cast<size_t>(std::ceil(tail * fs)) + 1;

    // The instrument stays at its default here; RenderPiece and Mix recognise the clip's own
    // layers by a negative one.
    if (!recipe.layers.empty()) {
        Piece own;
        own.gate = recipe.duration;
        own.cost = static_cast<double>(recipe.layers.size()) * recipe.duration;
        pieces_.push_back(std::move(own));
    }
    // Notes are timed in beats, so without a tempo the tracks are ignored, and the division below
    // never sees zero.
    if (recipe.tempo <= 0.0f) return;
    // Each distinct note (instrument, pitch, length, velocity) is one piece.
    using Key = std::tuple<int, float, double, float>;
    // Maps to an index rather than a pointer, because pieces_ may move its elements as it grows.
    // Keys match only on exactly equal values.
    std::map<Key, int> known;
    const double beatSeconds = 60.0 / recipe.tempo;
    for (size_t t = 0; t < recipe.tracks.size(); ++t) {
        const ClipRecipe::Track& track = recipe.tracks[t];
        const auto& inst = recipe.instruments[static_cast<size_t>(track.instrument)];
        for (const ClipRecipe::Note& note : track.notes) {
            const double gate = note.beats * beatSeconds;
            const Key key{track.instrument, note.frequency, gate, note.velocity};
            auto it = known.find(key);
            if (it == known.end()) {
                Piece p;
                p.instrument = track.instrument;
                p.frequency = note.frequency;
                p.velocity = note.velocity;
                p.gate = gate;
                for (const Layer& l : inst.layers) {
                    // Adds up the seconds of sound the layers take, as an estimate of the work.
                    p.cost += (l.length > 0.0f ? l.length : gate) + l.envelope.release;
                }
                it = known.emplace(key, static_cast<int>(pieces_.size())).first;
                pieces_.push_back(std::move(p));
            }
            pieces_[static_cast<size_t>(it->second)].placements.push_back(
                {static_cast<int>(t), note.beat});
        }
    }
}

// Works in buffers of its own and writes shared samples only through Mix. Call it once per index,
// since a second call would add the piece again.
void ClipSynth::RenderPiece(int index) {
    Piece& p = pieces_[static_cast<size_t>(index)];
    const auto fs = static_cast<double>(sampleRate_);
    std::vector<float> scratchL, scratchR, gain;
    Buffer out;
    if (p.instrument < 0) {
        out.left.assign(total_, 0.0f);
        if (recipe_.stereo) out.right.assign(total_, 0.0f);
        const double loopSeconds = static_cast<double>(frames_) / fs;
        for (size_t i = 0; i < recipe_.layers.size(); ++i) {
            const Layer& l = recipe_.layers[i];
            // Only a layer that spans the whole loop can be made seamless by quantising. Others
            // keep their envelope, and their tails are wrapped by FinishEnds.
            const bool steady = recipe_.loop && l.start == 0.0f && l.length == 0.0f;
            // Note pitch 0 means the clip's own layers need a frequency of their own; ratio has
            // nothing to multiply.
            const LayerJob job{l,
                               0.0f,
                               recipe_.duration,
                               1.0f,
                               steady ? loopSeconds : 0.0,
                               Hash(recipe_.name, static_cast<uint32_t>(i))};
            RenderLayer(job, sampleRate_, out, 0, scratchL, scratchR, gain);
        }
    } else {
        const auto& inst = recipe_.instruments[static_cast<size_t>(p.instrument)];
        const size_t len =
            static_cast<size_t>(std::ceil((p.gate + LongestTail(inst.layers)) * fs)) + 1;
        out.left.assign(len, 0.0f);
        if (recipe_.stereo) out.right.assign(len, 0.0f);
        for (size_t i = 0; i < inst.layers.size(); ++i) {
            const LayerJob job{
                inst.layers[i], p.frequency, p.gate,
                p.velocity,     0.0,         Hash(inst.name, static_cast<uint32_t>(i))};
            RenderLayer(job, sampleRate_, out, 0, scratchL, scratchR, gain);
        }
    }
    Mix(p, out.left, out.right);
}

void ClipSynth::Mix(const Piece& p, const std::vector<float>& left,
                    const std::vector<float>& right) {
    const bool stereo = recipe_.stereo;
    const std::lock_guard<std::mutex> lock(mixing_);
    // The first piece to arrive allocates the mix, so this test has to happen under the lock.
    if (left_.empty()) {
        left_.assign(total_, 0.0f);
        if (stereo) right_.assign(total_, 0.0f);
    }
    auto add = [&](size_t at, float gl, float gr) {
        // The inner min keeps the unsigned subtraction from wrapping: a note placed beyond the
        // buffer gets length 0, and one near its end is cut short.
        const size_t len = std::min(left.size(), total_ - std::min(total_, at));
        for (size_t i = 0; i < len; ++i)
            left_[at + i] += gl * left[i];
        if (!stereo) return;
        for (size_t i = 0; i < len; ++i)
            right_[at + i] += gr * right[i];
    };
    if (p.instrument < 0) {
        add(0, 1.0f, 1.0f);
        return;
    }
    const double samplesPerBeat = recipe_.tempo > 0.0f ? 60.0 / recipe_.tempo * sampleRate_ : 0.0;
    for (const Placement& pl : p.placements) {
        const ClipRecipe::Track& track = recipe_.tracks[static_cast<size_t>(pl.track)];
        // Pan -1 .. 1 becomes 0 .. a quarter turn. The centre gives gain 1 on both sides and a
        // hard side 1.414. Mono ignores the pan.
        const float theta = (track.pan + 1.0f) * 0.25f * kPi;
        const float panL = stereo ? std::cos(theta) * 1.41421356f : 1.0f;
        const float panR = std::sin(theta) * 1.41421356f;
        // At tempo 120 and 44100 Hz a beat is 22050 samples, so beat 1.5 starts at sample 33075.
        add(static_cast<size_t>(std::lround(pl.beat * samplesPerBeat)), track.volume * panL,
            track.volume * panR);
    }
}

// Takes the mix buffers away, so it is meant to be called once, after all pieces are mixed. The
// result is empty when nothing was mixed.
std::vector<float> ClipSynth::Finish() {
    const bool stereo = recipe_.stereo;
    Buffer buf;
    buf.left = std::move(left_);
    buf.right = std::move(right_);
    if (buf.left.empty()) return {};
    // Has to come before the peak is measured, since folding and fading both change the loudest
    // sample.
    FinishEnds(recipe_, sampleRate_, buf, frames_);

    float loudest = 0.0f;
    for (float x : buf.left)
        loudest = std::max(loudest, std::fabs(x));
    for (float x : buf.right)
        loudest = std::max(loudest, std::fabs(x));
    // A practically silent clip returns empty instead of being divided by a value near zero.
    if (!(loudest > 1e-6f)) return {};
    // One factor for both channels, which keeps the stereo balance.
    const float scale = recipe_.peak / loudest;
    // Stereo comes out interleaved, left first.
    std::vector<float> out(stereo ? 2 * frames_ : frames_);
    if (stereo) {
        for (size_t i = 0; i < frames_; ++i) {
            out[2 * i] = buf.left[i] * scale;
            out[2 * i + 1] = buf.right[i] * scale;
        }
    } else {
        for (size_t i = 0; i < frames_; ++i)
            out[i] = buf.left[i] * scale;
    }
    return out;
}

// The whole sequence on the calling thread, for callers that do not hand out the pieces
// themselves.
std::vector<float> ClipSynth::Render(const ClipRecipe& recipe, int sampleRate) {
    ClipSynth synth(recipe, sampleRate);
    for (int i = 0; i < synth.pieceCount(); ++i)
        synth.RenderPiece(i);
    return synth.Finish();
}

}  // namespace game
