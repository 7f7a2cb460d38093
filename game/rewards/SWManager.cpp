#include "game/rewards/SWManager.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/reminders/NativeAndroidNotification.h"
#include "game/state/PrefKeys.h"
#include "game/state/TickDate.h"

namespace game {
namespace {

// How often the winner check looks whether the wheel has stopped.
constexpr float kStopCheckSeconds = 0.4f;
constexpr int kCoinsPerPoint = 100;

/// A label's whole number ("5", " 20 "); false for anything else.
bool WholeNumber(const std::string& text, int64_t& out) {
    size_t a = text.find_first_not_of(" \t");
    size_t b = text.find_last_not_of(" \t");
    if (a == std::string::npos) return false;
    const char* first = text.data() + a;
    const char* last = text.data() + b + 1;
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

/// The spin button's component on or off. Off it also looks it: a disabled
/// component alone leaves the button in its normal colours, as if it still worked.
void SetButtonOn(engine::Button& b, bool on) {
    b.SetEnabled(on);
    if (engine::Graphic* g = b.targetGraphic(); g && !on) g->SetTint(b.colors().disabled);
}

}  // namespace

void SWManager::Start() {
    const engine::Vector3 local = transform().localPosition();
    centerPos = {local.x, local.y, 0.0f};
    if (isCircular) radiusY = radiusX;
    if (!claimText) {
        if (engine::GameObject* t = engine::GameObject::Find("SWDebugText"))
            claimText = t->GetComponent<engine::Text>();
        if (!claimText)
            engine::Log::Warning(
                "SW: SWDebugText not found. Rename a text element in the canvas as SWDebugText");
    }
    if (engine::GameObject* b = engine::GameObject::Find("SWButton")) {
        SpinButton = b->GetComponent<engine::Button>();
    } else {
        engine::Log::Warning(
            "SW: SWButton not found. Rename the Spin Button in the canvas as SWButton");
    }
    LayOut();
}

void SWManager::LayOut() {
    const size_t n = drawElements.size();
    // The layout circles the wheel where it stands: its points are in the space the
    // wheel's own position is given in (the world, for a wheel at the top level).
    const engine::Transform* space = transform().parent();
    for (size_t i = 0; i < n; ++i) {
        const engine::GameObject* element = drawElements[i].get();
        if (!element) {
            engine::Log::Warning("SW: The element " + std::to_string(i) +
                                 " is null on the Spinning Wheel");
            continue;
        }
        const float a = static_cast<float>(i) / static_cast<float>(n) * 2.0f * engine::Mathf::PI;
        pointPos.x = centerPos.x + radiusX * std::sin(a);
        if (vertical) {
            pointPos.y = centerPos.y + radiusY * std::cos(a);
            pointPos.z = centerPos.z;
        } else {
            pointPos.y = centerPos.y;
            pointPos.z = centerPos.z + radiusY * std::cos(a);
        }
        const engine::Vector3 world = space ? space->TransformPoint(pointPos) : pointPos;
        engine::GameObject* copy =
            engine::World::Instantiate(*element, world, engine::IdentityRotation());
        if (!copy) continue;
        copy->SetActive(true);
        copy->transform().SetParent(&transform(), /*worldPositionStays=*/true);
        // Its size is the template's in the wheel's units: keeping the world scale of a
        // copy made at the top level drew the labels in screen pixels, too big for the
        // wheel wherever the canvas is scaled down (and the more, the smaller the window).
        copy->transform().SetLocalScale(element->transform().localScale());
        go = copy;
    }
}

void SWManager::Spin() {
    if (spinning() || numOfDraws <= 0) return;
    activate = true;
    if (engine::GameObject* back = spinPanelBackBtn.get()) back->SetActive(false);
    StartCoroutine(WinnerCheck());
}

void SWManager::Update() {
    if (activate) {
        if (engine::Button* b = SpinButton.get()) SetButtonOn(*b, false);
        if (randomImpulse)
            impulse = engine::Random::Range(impulse - variation, impulse + variation);
        speed = {0.0f, impulse, 0.0f};
        activate = false;
    }
    timer = engine::Mathf::Clamp01(engine::Time::deltaTime() * friction);
    speed *= 1.0f - timer;
    // The turn per frame is not scaled by the frame's time, only the slowing is.
    if (speed.y != 0.0f)
        transform().Rotate(ViewingAxis() * (speed.y * rotationSpeed), engine::Space::World);
}

engine::Vector3 SWManager::ViewingAxis() const {
    // On a canvas the player looks along the canvas's own forward. The menu's main
    // camera looks at the showroom's bike from above and aside (another way in
    // portrait): a turn about its forward tipped the wheel out of the screen, a
    // squashed ellipse with its labels askew.
    if (const engine::RectTransform* rect = engine::RectTransform::Of(gameObject())) {
        if (const engine::Canvas* canvas = rect->canvas()) return canvas->transform().forward();
    }
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->transform().forward() : engine::Vector3(0.0f, 0.0f, 1.0f);
}

double SWManager::RoundedTurn() const {
    // nearbyint rounds a half to the even neighbour.
    return std::nearbyint(static_cast<double>(transform().rotation().z) * 2000.0) / 2000.0;
}

engine::Sequence SWManager::WinnerCheck() {
    checking_ = true;
    --numOfDraws;
    double r = RoundedTurn();
    for (;;) {
        co_await engine::WaitForSeconds{kStopCheckSeconds};
        if (engine::Text* t = claimText.get()) t->SetText("Spinning...");
        const double now = RoundedTurn();
        if (now == r) break;
        r = now;
    }
    if (numOfDraws > 0) {
        if (engine::Button* b = SpinButton.get()) SetButtonOn(*b, true);
    }
    const engine::GameObject* marker = engine::GameObject::Find("SWWinBar");
    if (!marker)
        engine::Log::Error("SW: No winning bar found. Rename a canvas element as SWWinBar.");
    winner = marker ? NearestElement(*marker) : nullptr;
    checking_ = false;
    engine::GameObject* won = winner.get();
    if (!won) co_return;
    int64_t points = 0;
    const engine::Text* label = won->GetComponentInChildren<engine::Text>();
    if (label && WholeNumber(label->text(), points)) {
        const int64_t coins = points * kCoinsPerPoint;
        if (engine::Text* t = claimText.get())
            t->SetText("You Won " + std::to_string(coins) + " Cash");
        AssignReward(coins);
    } else {
        if (label)
            engine::Log::Warning("SW: the label \"" + label->text() + "\" is not a whole number");
        if (engine::Text* t = claimText.get()) t->SetText("Winner " + won->name() + "!");
    }
    if (engine::GameObject* receiver = SendMessageGO.get())
        receiver->SendMessage("Results", engine::MessageArg(won->name()));
}

engine::GameObject* SWManager::NearestElement(const engine::GameObject& marker) {
    const std::vector<engine::GameObject*> elements =
        engine::GameObject::FindGameObjectsWithTag(kElementTag);
    if (elements.empty()) {
        engine::Log::Error(
            "SW: No elements found. Tag every element template of the wheel with SWElement");
        return nullptr;
    }
    const engine::Vector3 at = marker.transform().position();
    engine::GameObject* nearest = nullptr;
    float best = 0.0f;
    for (engine::GameObject* e : elements) {
        const engine::Vector3 d = e->transform().position() - at;
        const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
        if (!nearest || d2 < best) {
            nearest = e;
            best = d2;
        }
    }
    return nearest;
}

void SWManager::AssignReward(int64_t rewardAmount) {
    if (engine::GameObject* panel = claimPanel.get()) panel->SetActive(true);
    engine::PreferenceBatch batch;
    PrefKeys::Currency.Credit(batch, rewardAmount);
    PrefKeys::LastWatchedTime.Set(batch, TickDate::Write(engine::WallClock::Now()));
    if (!engine::Prefs::Commit(batch)) engine::Log::Error("The wheel's prize could not be stored");
    if (NativeAndroidNotification* n = NativeAndroidNotification::instance())
        n->UpdateSpinWheelNotification();
}

}  // namespace game
