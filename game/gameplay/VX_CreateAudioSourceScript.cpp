/*
 * Builds a child object carrying a configured audio source and hangs it under a shared holder
 * below the given object, making the holder on first use. Both paths end with the source at the
 * object's own position and rotation. Playback starts at once on request, and the object can be
 * set to remove itself.
 */
#include "game/gameplay/VX_CreateAudioSourceScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

engine::AudioSource* VX_CreateAudioSourceScript::NewAudioSource(
    engine::GameObject& go, const std::string& audioName, float minDistance, float maxDistance,
    float volume, const engine::AudioClipPtr& audioClip, bool loop, bool playNow,
    bool destroyAfterFinished) {
    engine::GameObject& sourceObject = engine::GameObject::Create(audioName, nullptr);
    engine::Transform* holder = nullptr;
    // Only direct children are searched, so each object gets its own holder and later sounds reuse
    // it.
    for (engine::Transform* child : go.transform().children()) {
        if (child->gameObject().name() == kHolderName) {
            holder = child;
            break;
        }
    }
    if (holder) {
        sourceObject.transform().SetParent(holder, true);
    } else {
        engine::GameObject& made = engine::GameObject::Create(kHolderName, &go.transform());
        made.transform().SetLocalPosition(engine::Vector3(0.0f));
        sourceObject.transform().SetParent(&made.transform(), false);
        sourceObject.transform().SetLocalPosition(engine::Vector3(0.0f));
    }
    sourceObject.transform().SetPositionAndRotation(go.transform().position(),
                                                    go.transform().rotation());

    auto& source = sourceObject.AddComponent<engine::AudioSource>();
    source.minDistance = minDistance;
    source.maxDistance = maxDistance;
    source.volume = volume;
    source.clip = audioClip;
    source.loop = loop;
    source.dopplerLevel = 0.5f;
    // Two zero distances ask for a flat sound heard equally everywhere; any other pair makes it
    // fully positional.
    source.spatialBlend = (minDistance == 0.0f && maxDistance == 0.0f) ? 0.0f : 1.0f;
    source.playOnAwake = playNow;
    if (playNow) {
        source.Play();
    } else {
        source.Stop();
    }
    // The delay runs from this call, whether or not playback began, and is zero without a clip. A
    // looping sound would be cut after one pass.
    if (destroyAfterFinished)
        engine::World::Destroy(sourceObject, audioClip ? audioClip->length() : 0.0f);
    return &source;
}

}  // namespace game
