// AnimationClip: keyframed local position, rotation (Euler degrees) and scale
// of one transform over time, linearly interpolated between keys. An Animator
// state plays one; the gameplay camera's crash animation is one.
#pragma once

#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {

class Transform;

class AnimationClip {
public:
    struct Key {
        float time;
        Vector3 value;
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string name, bool loop = false)
        : name_(std::move(name)), loop_(loop) {}

    const std::string& name() const { return name_; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    /// Keys may be added in any order; a channel without keys is left alone.
    AnimationClip& AddPositionKey(float time, Vector3 localPosition);
    AnimationClip& AddRotationKey(float time, Vector3 localEulerDegrees);
    AnimationClip& AddScaleKey(float time, Vector3 localScale);

    /// The time of the last key of any channel.
    float length() const { return length_; }
    /// Puts the transform where the clip has it at `time` (clamped to the clip;
    /// a looping clip wraps).
    void Sample(float time, Transform& target) const;

private:
    static void Insert(std::vector<Key>& keys, float time, Vector3 value);
    static Vector3 Evaluate(const std::vector<Key>& keys, float time);

    std::string name_;
    bool loop_ = false;
    float length_ = 0.0f;
    std::vector<Key> position_;
    std::vector<Key> rotation_;
    std::vector<Key> scale_;
};

}  // namespace engine
