/*
 * Replays a kept track as a second bike and measures the player against it. BuildModel makes the
 * look once, as a child of this object, so moving this object moves the bike. LateUpdate then
 * turns the run's time into a place with PlaceAt, and the player's z back into a ghost time with
 * TimeAt, which FormatGap writes out for the HUD. The shown_ flag gates both the model and the
 * text, and an empty track leaves LateUpdate with nothing to do.
 */
#include "game/gameplay/GhostRider.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/content/GhostSettings.h"
#include "game/gameplay/RunRecorder.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/state/DesktopSettings.h"

namespace game {
namespace {

// The parts of a template's hierarchy that show, copied under `into` with their own
// places, as translucent surfaces; lamps and their glows are left out.
void CopyVisible(const engine::Transform& from, engine::Transform& into,
                 const GhostSettings& settings) {
    const auto* filter = from.gameObject().GetComponent<engine::MeshFilter>();
    const auto* renderer = from.gameObject().GetComponent<engine::MeshRenderer>();
    if (filter && filter->mesh && renderer && renderer->enabled() && !renderer->glowOf) {
        const engine::Material* own = renderer->sharedMaterial.get();
        const bool glows = own && own->kind == engine::MaterialKind::Glow;
        if (!glows) {
            const engine::Color base = own ? own->color : engine::Color::White();
            const engine::Color tint = settings.ghostColor;
            // A new material is made for the copy, so the template's shared one keeps its colour.
            // With whiten at 0 the part keeps its own colour and at 1 it takes ghostColor; the
            // alpha comes from ghostColor either way.
            auto material = std::make_shared<engine::Material>(
                engine::MaterialKind::Transparent,
                engine::Color::Lerp(base, tint, settings.whiten).WithAlpha(tint.a));
            material->name = "Ghost";
            into.gameObject().AddComponent<engine::MeshFilter>(filter->mesh);
            auto& copy = into.gameObject().AddComponent<engine::MeshRenderer>(material);
            copy.castShadows = false;
            copy.receiveShadows = false;
        }
    }
    // Children are visited even when this part itself shows nothing, since an empty node can still
    // carry visible parts.
    for (const engine::Transform* child : from.children()) {
        const engine::GameObject& part = child->gameObject();
        // The part's own flag is asked, not its state in the hierarchy: the template hangs under
        // an inactive holder, so by the hierarchy every part would count as inactive.
        if (!part.activeSelf()) continue;
        engine::GameObject& copy = engine::GameObject::Create({.name = part.name(),
                                                               .parent = &into,
                                                               .position = child->localPosition(),
                                                               .rotation = child->localRotation(),
                                                               .scale = child->localScale()});
        CopyVisible(*child, copy.transform(), settings);
    }
}

}  // namespace

void GhostRider::BuildModel(const engine::Prefab& bike, const GhostSettings& settings) {
    // The template is made under a holder that is never active, so nothing on it
    // wakes (no body, no run state, no sound); its look is copied and it goes.
    engine::GameObject& holder =
        engine::GameObject::Create({.name = "GhostTemplate", .active = false});
    engine::GameObject& source = bike.Instantiate(&holder.transform());
    engine::GameObject& root =
        engine::GameObject::Create({.name = "GhostBike", .parent = &transform()});
    // The copy must be finished before the holder is destroyed, as the source goes with it. The
    // source's own place is not carried over to the root, only the places of the parts below it.
    CopyVisible(source.transform(), root.transform(), settings);
    engine::World::Destroy(holder);
    model = root;
    hideWithin = settings.hideWithin;
    hideBeside = settings.hideBeside;
}

void GhostRider::Awake() {
    current_ = this;
    const DesktopSettings* settings = DesktopSettings::Current();
    shown_ = !settings || settings->showGhost;
    // The longest gap ("+999.9 s / −99999 m") fits without the text growing later.
    text_.reserve(48);
}

void GhostRider::Start() {
    // Model and text stay hidden until the first LateUpdate has worked out whether they should
    // show.
    Show(false);
    if (gap) gap->gameObject().SetActive(false);
}

void GhostRider::OnDestroy() {
    // Clears the reference only while it still points here, so a ghost that woke later is not lost
    // when this one goes.
    if (current_.get() == this) current_.reset();
}

// Switching off hides both at once; switching on only sets the flag, and the next LateUpdate
// decides what shows.
void GhostRider::SetShown(bool shown) {
    shown_ = shown;
    if (!shown) {
        Show(false);
        if (gap) gap->gameObject().SetActive(false);
    }
}

void GhostRider::Show(bool riding) {
    engine::GameObject* m = model.get();
    if (m && m->activeSelf() != riding) m->SetActive(riding);
}

ReplayFile::Position GhostRider::PlaceAt(double t) const {
    const auto& p = track.positions;
    if (p.empty()) return {};
    // Time becomes a fractional index: with samples 0.1 s apart, t = 0.25 gives 2.5, so the place
    // is halfway between samples 2 and 3. Negative times are raised to 0 first, because the index
    // is unsigned.
    const double at = std::max(t, 0.0) / static_cast<double>(track.sampleSeconds);
    const auto i = static_cast<size_t>(at);
    if (i + 1 >= p.size()) return p.back();
    const float k = static_cast<float>(at - static_cast<double>(i));
    const ReplayFile::Position& a = p[i];
    const ReplayFile::Position& b = p[i + 1];
    return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k};
}

// The inverse of PlaceAt along z. It keeps cursor_ between calls, so a call usually moves a step
// or two instead of searching the whole track.
double GhostRider::TimeAt(float z) {
    const auto& p = track.positions;
    if (p.empty()) return -1.0;
    if (cursor_ >= p.size()) cursor_ = p.size() - 1;
    // The player moves on a little each frame: the cursor follows from where it was.
    while (cursor_ + 1 < p.size() && p[cursor_ + 1].z <= z)
        ++cursor_;
    // Needed when z is less than at the last call; otherwise the cursor would stay ahead of the
    // player.
    while (cursor_ > 0 && p[cursor_].z > z)
        --cursor_;
    const ReplayFile::Position& a = p[cursor_];
    if (z < a.z) return 0.0;  // before the ghost's first place
    // On the last sample there is no next one to blend with: exactly its z still has a time,
    // anything beyond was never reached.
    if (cursor_ + 1 >= p.size())
        return z <= a.z ? static_cast<double>(cursor_) * track.sampleSeconds : -1.0;
    const ReplayFile::Position& b = p[cursor_ + 1];
    const double k =
        b.z > a.z ? static_cast<double>(z - a.z) / static_cast<double>(b.z - a.z) : 0.0;
    // With samples 0.5 s apart at z 0, 10 and 30, z = 20 puts the cursor on 1 and k at 0.5, giving
    // 1.5 * 0.5 = 0.75 s.
    return (static_cast<double>(cursor_) + k) * static_cast<double>(track.sampleSeconds);
}

void GhostRider::FormatGap(double seconds, bool haveTime, float metres, std::string& out) {
    // Signs by the figure as shown, so that a gap rounding to nothing reads "+0".
    const double s = std::round(std::fabs(seconds) * 10.0) / 10.0;
    // Both figures are rounded without their sign, which is added when printing: -1.26 s and 34.6
    // m read "−1.3 s / +35 m", while -0.04 s reads "+0.0 s".
    const long m = std::lround(std::fabs(static_cast<double>(metres)));
    const char* minus = "\u2212";
    char buf[64];
    if (haveTime) {
        std::snprintf(buf, sizeof buf, "%s%.1f s / %s%ld m", seconds < 0.0 && s > 0.0 ? minus : "+",
                      s, metres < 0.0f && m > 0 ? minus : "+", m);
    } else {
        std::snprintf(buf, sizeof buf, "%s%ld m", metres < 0.0f && m > 0 ? minus : "+", m);
    }
    out.assign(buf);
}

void GhostRider::LateUpdate() {
    if (track.positions.empty()) return;
    const RunRecorder* recorder = RunRecorder::Current();
    // Without a recorder the game clock stands in for the run's time.
    const double t = recorder ? recorder->runTime() : engine::Runtime::Current().clock().time;
    const ReplayFile::Position at = PlaceAt(t);
    transform().SetPosition({at.x, at.y, at.z});
    // Places mark the ends of intervals, so 101 of them 0.1 s apart last 10 s, not 10.1.
    const double end =
        static_cast<double>(track.positions.size() - 1) * static_cast<double>(track.sampleSeconds);

    const VX_PlayerHandler* player = VX_PlayerHandler::instance.get();
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    const engine::Vector3 me = player ? player->transform().position() : engine::Vector3(0.0f);
    // Right on the rider it would fill the view: it shows once it is clear of the bike.
    const bool onTop =
        player && std::fabs(at.z - me.z) < hideWithin && std::fabs(at.x - me.x) < hideBeside;
    // Past the end the model is hidden, but the text below goes on, measured against the ghost's
    // last place.
    Show(shown_ && t <= end && !onTop);

    engine::Text* text = gap.get();
    if (!text) return;
    const bool live =
        shown_ && player && controller && controller->gameStarted && !player->gameOver;
    if (text->gameObject().activeSelf() != live) text->gameObject().SetActive(live);
    if (!live) return;
    const double reached = TimeAt(me.z);
    // If the ghost was at the player's z at 10.8 s and it is now 12.0 s, the gap is +1.2 s. When
    // TimeAt returns -1 the difference means nothing, and haveTime being false keeps it out of the
    // text.
    FormatGap(t - reached, reached >= 0.0, me.z - at.z, text_);
    text->SetText(text_);
}

}  // namespace game
