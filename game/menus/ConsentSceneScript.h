// ConsentSceneScript: runs the start scene. Once per install it asks for the
// player's consent (accept, decline, read the privacy policy); a player who
// has given it goes straight on to the loading scene on every later launch. A
// decline quits and the question comes again next time. The start scene's
// builder wires the consent panel's buttons to it.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ConsentSceneScript : public engine::Behaviour {
public:
    static constexpr int kLoadingScene = 1;

    engine::Ref<engine::GameObject> consentScreen;
    std::string privacyPolicy;

    void Accept();
    void Decline();
    void PrivacyPolicy();
    /// Switches the engine's own data collection on.
    void GiveConsent();

    void Start() override;

private:
    void MoveOn();
};

}  // namespace game
