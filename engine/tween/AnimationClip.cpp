/*
 * Each channel keeps its own key list, sorted by time as keys are added, and length_ follows the
 * latest key of all three. Sample brings the time into the clip first, then evaluates and writes
 * just the channels that have keys.
 */
#include "engine/tween/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void AnimationClip::Insert(std::vector<Key>& keys, float time, Vector3 value) {
    // upper_bound places a key after those with an equal time, so two keys at one time inside the
    // clip make a jump.
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    keys.insert(at, Key{time, value});
}

AnimationClip& AnimationClip::AddPositionKey(float time, Vector3 v) {
    Insert(position_, time, v);
    length_ = std::max(length_, time);
    return *this;
}

AnimationClip& AnimationClip::AddRotationKey(float time, Vector3 v) {
    Insert(rotation_, time, v);
    length_ = std::max(length_, time);
    return *this;
}

AnimationClip& AnimationClip::AddScaleKey(float time, Vector3 v) {
    Insert(scale_, time, v);
    length_ = std::max(length_, time);
    return *this;
}

// Needs at least one key, which Sample checks. Outside the keys the nearest end value holds.
Vector3 AnimationClip::Evaluate(const std::vector<Key>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    // Keys at 1 and 3 with time 1.5 give 0.25.
    const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

void AnimationClip::Sample(float time, Transform& target) const {
    if (loop_ && length_ > 0.0f) {
        // With length 2, time 5 becomes 1 and exactly 2 becomes 0.
        time = std::fmod(time, length_);
        if (time < 0.0f) time += length_;
    } else {
        time = std::clamp(time, 0.0f, length_);
    }
    if (!position_.empty()) target.SetLocalPosition(Evaluate(position_, time));
    if (!rotation_.empty()) target.SetLocalEulerAngles(Evaluate(rotation_, time));
    if (!scale_.empty()) target.SetLocalScale(Evaluate(scale_, time));
}

}  // namespace engine
