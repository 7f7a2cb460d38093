// ClipSynth: renders a ClipRecipe into samples — oscillators with sweeps,
// vibrato and detuned copies, filtered noise, envelopes, and for music every
// note of every track. Loops come out seamless: steady layers complete whole
// cycles over the loop and tails that run past the end carry on at the start.
//
// The work is split into pieces (the clip's own layers, and each distinct note
// of its music, rendered once however often it is played) that may render on
// different threads; each piece is mixed into the clip as soon as it is
// rendered and dropped, so a clip never holds more than its own mix and the
// pieces being rendered. Finish then finishes the clip's ends and its level.
// ClipSynthesis spreads the pieces of the whole clip set over worker threads.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "game/sound/ClipRecipe.h"

namespace game {

class ClipSynth {
public:
    /// Plans the pieces; `recipe` must outlive the synth.
    ClipSynth(const ClipRecipe& recipe, int sampleRate);

    int pieceCount() const { return static_cast<int>(pieces_.size()); }
    /// Frames of the finished clip.
    int frames() const { return static_cast<int>(frames_); }
    /// Roughly how long a piece takes, relative to the others (for scheduling).
    double pieceCost(int piece) const { return pieces_[static_cast<size_t>(piece)].cost; }
    /// Renders one piece and mixes it into the clip. Distinct pieces may render at the
    /// same time.
    void RenderPiece(int piece);
    /// Once every piece is rendered: the clip's samples (interleaved left, right when
    /// the recipe is stereo), scaled so the loudest is the recipe's peak; empty when
    /// silent.
    std::vector<float> Finish();

    /// All of the above on the calling thread.
    static std::vector<float> Render(const ClipRecipe& recipe, int sampleRate);

private:
    struct Placement {
        int track;
        double beat;
    };
    struct Piece {
        int instrument = -1;  // -1: the clip's own layers
        float frequency = 0.0f;
        float velocity = 1.0f;
        double gate = 0.0;  // seconds held
        double cost = 0.0;
        std::vector<Placement> placements;  // where the music plays the note
    };

    void Mix(const Piece& piece, const std::vector<float>& left, const std::vector<float>& right);

    const ClipRecipe& recipe_;
    int sampleRate_;
    size_t frames_;  // of the finished clip
    size_t total_;   // frames with room for the longest tail
    std::vector<Piece> pieces_;
    std::mutex mixing_;
    std::vector<float> left_, right_;  // the mix so far, total_ frames
};

}  // namespace game
