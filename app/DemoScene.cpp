/*
 * Fills a scene with eight objects whose velocity a coroutine keeps redrawing at random while
 * Update applies it frame by frame.
 */
#include "app/DemoScene.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"

namespace app {
namespace {

class Drifter : public engine::Behaviour {
public:
    void Start() override { StartCoroutine(ChangeCourse()); }
    void Update() override {
        transform().Translate(velocity_ * engine::Time::deltaTime(), engine::Space::World);
    }

private:
    engine::Sequence ChangeCourse() {
        for (;;) {
            // Braces evaluate left to right, so x is drawn before z and a given seed repeats the
            // same course.
            velocity_ = {engine::Random::Range(-1.0f, 1.0f), 0.0f,
                         engine::Random::Range(5.0f, 20.0f)};
            // Suspending here is what keeps the endless loop from hanging the frame.
            co_await engine::WaitForSeconds{engine::Random::Range(0.5f, 2.0f)};
        }
    }
    engine::Vector3 velocity_{0.0f};
};

}  // namespace

void DemoScene::Register(int buildIndex) {
    engine::SceneManager::Register(buildIndex, "Demo", [](engine::Scene&) {
        for (int i = 0; i < 8; ++i) {
            // Spaced 2 units apart along x, from 0 for i = 0 to 14 for i = 7.
            engine::GameObject& go =
                engine::GameObject::Create({.name = "Drifter" + std::to_string(i),
                                            .position = {static_cast<float>(i) * 2.0f, 0, 0}});
            go.AddComponent<Drifter>();
        }
    });
}

}  // namespace app
