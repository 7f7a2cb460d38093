/*
 * Turns a bike's stored upgrade choices into changes on its controller, materials, wheels and
 * child objects. Awake records what the bike is like untouched (top speed, wheel models, wheel
 * radii) and then loads the choices into the public fields. OnEnable applies those fields and
 * commits the keys whose stored value differs. Later changes go through the same fields: a caller
 * sets them, Apply() corrects them and puts them on the bike, and WriteTo() collects them for
 * storing. Speeds and wheels are worked out from the recorded state, so applying again does not
 * add up.
 */
#include "game/gameplay/VX_ModApplier.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Bounds.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/NumberFormat.h"
#include "game/content/GameData.h"
#include "game/state/PrefKeys.h"
#include "game/state/PrefsBlockCodec.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"
#include "sdk/vehicle/WheelCollider.h"

namespace game {
namespace {

engine::Color DefaultBodyColor() {
    const GameData* data = GameData::Current();
    return data ? data->settings.defaultBodyColor : engine::Color::White();
}

const VX_Wheels* WheelList() {
    const GameData* data = GameData::Current();
    return data ? &data->shop.wheels : nullptr;
}

// Level 2 gives 0.4; the clamp keeps a level outside the table from pushing the interpolation past
// either end.
float Fraction(int level) {
    return engine::Mathf::Clamp01(static_cast<float>(level) /
                                  static_cast<float>(VX_ModApplier::kMaxLevel));
}

// Whether a stored colour block is four floats the typed reader can read back; a
// block it cannot decode reads there as (0, 0, 0, 0), a black no one chose.
bool ColourDecodes(const std::string& key) {
    std::vector<float> floats;
    return PrefsBlockCodec::DecodeFloats(engine::Prefs::GetString(key),
                                         PrefsBlockCodec::ArrayType::Float,
                                         floats) == PrefsBlockCodec::Status::Ok &&
           floats.size() >= 4;
}

// The box of every mesh under `model`, in the space of `wheel`.
engine::Bounds ModelBounds(const engine::GameObject& model, const engine::Transform& wheel) {
    std::vector<engine::MeshFilter*> filters;
    model.GetComponentsInChildren<engine::MeshFilter>(filters, true);
    engine::Bounds box;
    bool first = true;
    for (const engine::MeshFilter* f : filters) {
        if (!f->mesh) continue;
        const engine::MeshBounds& b = f->mesh->bounds();
        // The three low bits of the counter pick min or max on each axis, so 0 to 7 visit all
        // eight corners. Each corner is transformed separately because a mesh may be turned
        // relative to the wheel, and its two extreme corners alone would not bound it there.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 local{(corner & 1) ? b.max.x : b.min.x,
                                        (corner & 2) ? b.max.y : b.min.y,
                                        (corner & 4) ? b.max.z : b.min.z};
            const engine::Vector3 p =
                wheel.InverseTransformPoint(f->transform().TransformPoint(local));
            // The box starts at the first corner found; growing it from a default box could take
            // in a point that belongs to no mesh.
            if (first) {
                box = engine::Bounds(p, engine::Vector3(0.0f));
                first = false;
            } else {
                box.Encapsulate(p);
            }
        }
    }
    return box;
}

}  // namespace

float VX_ModApplier::WheelRadius(const engine::GameObject& model, const engine::Transform& wheel) {
    const engine::Vector3 e = ModelBounds(model, wheel).extents;
    // Taking the largest axis makes the result independent of which way the axle points: half
    // sizes of 0.1, 0.3 and 0.3 give 0.3.
    return std::max({e.x, e.y, e.z});
}

const std::string& VX_ModApplier::bikeName() const {
    return name_;
}

int VX_ModApplier::ValidLevel(int level) {
    return std::clamp(level, 0, kMaxLevel);
}

int VX_ModApplier::ValidWheel(int index, int count) {
    // An empty list has to leave before the clamp, whose upper bound would be -1, below its lower
    // bound, which std::clamp does not allow.
    if (count <= 0) return kNoWheel;
    return std::clamp(index, 0, count - 1);
}

std::string VX_ModApplier::ColorText(engine::Color c) {
    using engine::NumberFormat;
    return "RGBA(" + NumberFormat::Format(c.r, "F3") + ", " + NumberFormat::Format(c.g, "F3") +
           ", " + NumberFormat::Format(c.b, "F3") + ", " + NumberFormat::Format(c.a, "F3") + ")";
}

float VX_ModApplier::SpeedAt(int level) const {
    // Starts from the speed recorded in Awake, not from the current maxSpeed, so repeated calls
    // give the same answer. With a base of 80 and a limit of 120, level 2 gives 96.
    return engine::Mathf::Lerp(baseMaxSpeed_, maxUpgradeSpeed, Fraction(level));
}

float VX_ModApplier::SteeringAt(int level) const {
    return engine::Mathf::Lerp(highwaySteeringHelper, maxUpgradeHandling, Fraction(level));
}

float VX_ModApplier::BrakingAt(int level) const {
    return engine::Mathf::Lerp(highwayBrakingHelper, maxUpgradeBrake, Fraction(level));
}

void VX_ModApplier::Awake() {
    name_ = gameObject().name();
    controller_ = sdk::VehiclePhysics::FindController(gameObject());
    // Without a controller the base equals the limit, so SpeedAt() returns the same speed for each
    // level.
    baseMaxSpeed_ = controller_ ? controller_->maxSpeed : maxUpgradeSpeed;
    std::vector<engine::MeshRenderer*> renderers;
    gameObject().GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
    bodyRenderers.clear();
    for (engine::MeshRenderer* r : renderers) {
        if (r->sharedMaterial && r->sharedMaterial->name == kBodyPaint)
            bodyRenderers.emplace_back(*r);
    }
    std::vector<sdk::WheelCollider*> colliders;
    gameObject().GetComponentsInChildren<sdk::WheelCollider>(colliders, true);
    // Model and radius are recorded before ApplyWheel() can overwrite them on the collider; this
    // is the copy it restores the bike's own wheels from.
    ownWheels_.clear();
    for (sdk::WheelCollider* c : colliders)
        ownWheels_.push_back({*c, c->model, c->radius});
    // Comes after the name is set, since the keys are built from it.
    Read();
}

void VX_ModApplier::Read() {
    // Levels outside 0..5 and a wheel past the list (an edited or older store) read as
    // the nearest valid value, so nothing indexes past a table.
    speedLevel = ValidLevel(PrefKeys::SpeedLevel.GetInt(name_));
    handlingLevel = ValidLevel(PrefKeys::HandlingLevel.GetInt(name_));
    brakeLevel = ValidLevel(PrefKeys::BrakeLevel.GetInt(name_));
    if (applyBodyColor) {
        const engine::Color fallback = DefaultBodyColor();
        bodyColor = PrefKeys::BodyColor.GetColour(name_, fallback);
        const std::string key = PrefKeys::BodyColor.For(name_);
        // A bike with no stored paint takes the default without a warning; the warning is for a
        // block that exists but does not decode. WriteTo() later replaces such a block, because
        // its text differs from the encoded default.
        if (PrefKeys::BodyColor.Exists(name_) && !ColourDecodes(key)) {
            engine::Log::Warning("The paint of " + name_ +
                                 " could not be read; it is shown in the default colour");
            bodyColor = fallback;
        }
    }
    isSirenPurchased = PrefKeys::Siren.GetFlag(name_);
    isSirenAttached = PrefKeys::SirenAttached.GetFlag(name_);
    isNOSPurchased = PrefKeys::NOS.GetFlag(name_);
    isTurboPurchased = PrefKeys::Turbo.GetFlag(name_);
    // Stays at kNoWheel when nothing is stored or the list is empty, and WriteTo() then leaves the
    // wheel key alone.
    wheelIndex = kNoWheel;
    if (PrefKeys::SelectedWheel.Exists(name_)) {
        const VX_Wheels* wheels = WheelList();
        wheelIndex =
            ValidWheel(PrefKeys::SelectedWheel.GetInt(name_), wheels ? wheels->count() : 0);
    }
}

void VX_ModApplier::OnEnable() {
    // Apply() runs before the write because it corrects the fields (levels, wheel index, attached
    // siren), so the corrected values are what gets stored.
    Apply();
    engine::PreferenceBatch batch;
    WriteTo(batch);
    if (!batch.empty()) engine::Prefs::Commit(batch);
}

void VX_ModApplier::Apply() {
    // Clamped again although Read() did so, because the fields are public and may have been set
    // since.
    speedLevel = ValidLevel(speedLevel);
    handlingLevel = ValidLevel(handlingLevel);
    brakeLevel = ValidLevel(brakeLevel);
    maxSpeed = SpeedAt(speedLevel);
    highwaySteering = SteeringAt(handlingLevel);
    highwayBraking = BrakingAt(brakeLevel);
    if (sdk::BikeController* bike = controller_.get()) {
        bike->SetPerformance(maxSpeed, highwaySteering, highwayBraking);
        bike->useNOS = isNOSPurchased;
        bike->useTurbo = isTurboPurchased;
    }
    // A siren that is not owned cannot stay attached, whatever was stored or put back through
    // SetUpgrades().
    if (!isSirenPurchased) isSirenAttached = false;
    ApplyPaint();
    ApplyWheel();
    ApplySiren();
}

void VX_ModApplier::ApplyPaint() {
    // The game-wide default stands for the bike's own paint, as a white tint leaves a
    // painted texture as it is.
    const engine::Color paint = bodyColor == DefaultBodyColor() ? stockBodyColor : bodyColor;
    for (const auto& held : bodyRenderers) {
        engine::MeshRenderer* r = held.get();
        if (!r) continue;
        // A surface already in this colour is skipped, so material() is not asked for without
        // need.
        if (r->sharedMaterial && r->sharedMaterial->color == paint) continue;
        r->material().color = paint;
    }
}

void VX_ModApplier::ApplyWheel() {
    const VX_Wheels* wheels = WheelList();
    if (!wheels) return;
    // The list may be shorter than the index set from outside; kNoWheel is kept apart because
    // clamping would turn it into entry 0.
    if (wheelIndex != kNoWheel) wheelIndex = ValidWheel(wheelIndex, wheels->count());
    const VX_Wheels::Wheel* chosen = wheels->At(wheelIndex);
    // The stock entry is the bike's own wheels, as is no choice at all.
    const int fit = chosen && !chosen->stock ? wheelIndex : kNoWheel;
    // Apply() runs on each enable, and without this check the same wheels would be destroyed and
    // built again each time.
    if (fit == wheelApplied_) return;
    const engine::Prefab* model = fit == kNoWheel ? nullptr : chosen->wheel;
    // An entry without a model leaves the present wheels on, and wheelApplied_ unchanged, so the
    // next Apply() tries again.
    if (fit != kNoWheel && !model) return;
    for (const OwnWheel& own : ownWheels_) {
        sdk::WheelCollider* collider = own.collider.get();
        if (!collider) continue;
        engine::Transform* mine = own.model.get();
        // A fitted wheel goes; the bike's own waits hidden under the collider.
        engine::Transform* fitted = collider->model.get();
        // The comparison keeps the bike's own model from being destroyed. Going from own wheels to
        // entry 2 hides the own model, going on to entry 3 destroys the model of entry 2, and
        // going back to stock destroys that of entry 3 and shows the own model with its recorded
        // radius.
        if (fitted && fitted != mine) {
            fitted->gameObject().SetActive(false);
            engine::World::Destroy(fitted->gameObject());
        }
        if (mine) mine->gameObject().SetActive(model == nullptr);
        if (!model) {
            collider->model = own.model;
            collider->radius = own.radius;
            continue;
        }
        engine::Transform& at = collider->transform();
        engine::GameObject& fresh = model->Instantiate(&at);
        collider->model = fresh.transform();
        // Measured on the new instance in the collider's space, so the physical wheel matches the
        // size of the model as it is placed there.
        collider->radius = WheelRadius(fresh, at);
    }
    wheelApplied_ = fit;
}

void VX_ModApplier::ApplySiren() {
    // The siren is built once and kept; if the purchase is taken back through SetUpgrades(), the
    // next Apply() hides it. Visibility follows the purchase, not isSirenAttached.
    if (isSirenPurchased && !siren && sirenTemplate) {
        siren = sirenTemplate->Instantiate(&transform());
    }
    if (engine::GameObject* s = siren.get()) s->SetActive(isSirenPurchased);
}

VX_ModApplier::Upgrades VX_ModApplier::upgrades() const {
    // The values are matched to the members of Upgrades by position, so reordering members of the
    // same type there would swap them here without an error.
    return {speedLevel,      handlingLevel,  brakeLevel,       bodyColor, isSirenPurchased,
            isSirenAttached, isNOSPurchased, isTurboPurchased, wheelIndex};
}

// Changes the fields alone: Apply() has to follow for the bike to show them, and WriteTo() for
// them to be stored.
void VX_ModApplier::SetUpgrades(const Upgrades& u) {
    speedLevel = u.speedLevel;
    handlingLevel = u.handlingLevel;
    brakeLevel = u.brakeLevel;
    bodyColor = u.bodyColor;
    isSirenPurchased = u.isSirenPurchased;
    isSirenAttached = u.isSirenAttached;
    isNOSPurchased = u.isNOSPurchased;
    isTurboPurchased = u.isTurboPurchased;
    wheelIndex = u.wheelIndex;
}

void VX_ModApplier::SetSirenAttached(bool on) {
    // Switching on a siren that was not bought stores false.
    isSirenAttached = on && isSirenPurchased;
    PrefKeys::SirenAttached.SetFlag(name_, isSirenAttached);
}

void VX_ModApplier::WriteTo(engine::PreferenceBatch& batch) const {
    auto putInt = [&](const BikePrefKey& k, int value) {
        const std::string key = k.For(name_);
        // The key's existence is tested as well as its value, so a level of 0 or a false flag is
        // still written when the key is missing.
        if (!engine::Prefs::HasKey(key) || engine::Prefs::GetInt(key) != value)
            batch.SetInt(key, value);
    };
    putInt(PrefKeys::SpeedLevel, speedLevel);
    putInt(PrefKeys::HandlingLevel, handlingLevel);
    putInt(PrefKeys::BrakeLevel, brakeLevel);
    // Flags in the typed encoding are the integers 1 and 0.
    putInt(PrefKeys::Siren, isSirenPurchased ? 1 : 0);
    putInt(PrefKeys::SirenAttached, isSirenAttached ? 1 : 0);
    putInt(PrefKeys::NOS, isNOSPurchased ? 1 : 0);
    putInt(PrefKeys::Turbo, isTurboPurchased ? 1 : 0);
    if (wheelIndex != kNoWheel) putInt(PrefKeys::SelectedWheel, wheelIndex);
    const std::string colourKey = PrefKeys::BodyColor.For(name_);
    const std::array<float, 4> rgba{bodyColor.r, bodyColor.g, bodyColor.b, bodyColor.a};
    const std::string colour =
        PrefsBlockCodec::EncodeFloats(PrefsBlockCodec::ArrayType::Float, rgba);
    // Colours are compared in their encoded form, so an unchanged paint adds nothing to the batch.
    if (engine::Prefs::GetString(colourKey) != colour) batch.SetString(colourKey, colour);
}

}  // namespace game
