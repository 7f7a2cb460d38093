// ClipRecipe: how one clip of the sound bank is made, as read from
// assets/audio/clips.json. A sound effect is a stack of layers (tones and
// filtered noise with envelopes, sweeps and wobbles); a piece of music is a
// set of instruments (each a stack of layers played per note) and tracks of
// notes on a tempo grid. SoundBank reads recipes, ClipSynth renders them.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Biquad.h"

namespace game {

struct ClipRecipe {
    enum class Wave { Sine, Triangle, Saw, Square, Noise };

    struct Envelope {
        float attack = 0.005f;  // seconds to full level
        float decay = 0.0f;     // seconds from full level down to sustain
        float sustain = 1.0f;   // level held while the note is down
        float release = 0.02f;  // seconds from the note's end to silence
    };

    struct Filter {
        engine::Biquad::Kind kind = engine::Biquad::Kind::LowPass;
        float cutoff = 0.0f;     // Hz; 0: no filter
        float endCutoff = 0.0f;  // Hz reached at the end of the sweep; 0: no sweep
        float sweep = 0.0f;      // seconds the sweep takes; 0: the layer's pitch sweep time
        float q = 0.707f;
    };

    struct Layer {
        Wave wave = Wave::Sine;
        float frequency = 0.0f;  // Hz; 0: the note's pitch times `ratio`
        float ratio = 1.0f;
        float endFrequency = 0.0f;  // Hz at the end of the sweep; 0: no sweep
        float endRatio = 0.0f;      // the same relative to the note
        float sweep = 0.0f;         // seconds the sweeps take; 0: the layer's length
        float start = 0.0f;         // seconds after the clip or note starts
        float length = 0.0f;        // seconds held; 0: to the end of the clip or note
        float volume = 1.0f;
        float duty = 0.5f;  // share of the period a square wave is high
        Envelope envelope;
        Filter filter;
        float vibratoHz = 0.0f;
        float vibratoCents = 0.0f;
        float tremoloHz = 0.0f;
        float tremoloDepth = 0.0f;  // 0..1
        int unison = 1;             // detuned copies
        float detuneCents = 0.0f;   // spread of the copies, lowest to highest
        float spread = 0.0f;        // 0..1: copies spread across the stereo field
    };

    struct Instrument {
        std::string name;
        float pitch = 440.0f;  // Hz played by an unpitched hit ("x")
        std::vector<Layer> layers;
    };

    struct Note {
        double beat = 0.0;   // start, in beats from the clip's start
        double beats = 0.0;  // held for
        float frequency = 0.0f;
        float velocity = 1.0f;
    };

    struct Track {
        int instrument = 0;
        float volume = 1.0f;
        float pan = 0.0f;  // -1 left .. 1 right
        std::vector<Note> notes;
    };

    std::string name;
    float duration = 0.0f;  // seconds; for music, the bars at the tempo
    bool loop = false;
    bool stereo = false;
    float peak = 0.9f;  // the finished clip is scaled so its loudest sample is this
    std::vector<Layer> layers;

    // Music.
    float tempo = 0.0f;  // beats per minute; 0: not music
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;
};

}  // namespace game
