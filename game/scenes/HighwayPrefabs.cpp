/*
 * Turns the plain numbers of the highway data into object trees. The constructor wraps a vehicle
 * in one prefab and a road segment in two, one-way and two-way; their builders, BuildVehicle and
 * BuildRoad, make a fresh tree under the given parent out of the small helpers above them. The
 * builders keep pointers into the game data, so that data must outlive the prefabs and its vectors
 * must not be resized. BuildVehicle also hands the collider, wheels, paints and lamps it made to
 * the traffic handler on the root. AddBikeExtras works without prefabs and hangs its parts on a
 * bike that already exists.
 */
#include "game/scenes/HighwayPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_BarrierCollisionProtectorScript.h"
#include "game/gameplay/VX_BombScript.h"
#include "game/gameplay/VX_HeadlightProjectorScript.h"
#include "game/gameplay/VX_LensFlare_Handler.h"
#include "game/gameplay/VX_TrafficCar_Handler.h"
#include "game/scenes/SceneLooks.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

const Color kTyre{0.08f, 0.08f, 0.09f, 1.0f};
const Color kHeadLamp{1.0f, 0.95f, 0.8f, 1.0f};
const Color kBrakeLamp{0.85f, 0.05f, 0.05f, 1.0f};
const Color kSignalLamp{1.0f, 0.55f, 0.05f, 1.0f};
const Color kPole{0.45f, 0.46f, 0.48f, 1.0f};
const Color kStreetLamp{1.0f, 0.85f, 0.6f, 1.0f};
const Color kUnlitLens{0.12f, 0.12f, 0.13f, 1.0f};
const Color kBeam{0.55f, 0.52f, 0.42f, 1.0f};

// Find answers a missing layer with a negative number, which is no usable layer index, so the
// caller's fallback stands in for it.
int LayerOr(const GameData& d, const char* name, int fallback) {
    const int layer = d.layers.Find(name);
    return layer < 0 ? fallback : layer;
}

// An unscaled node: whatever hangs under it keeps its sizes in plain units. Parts with children of
// their own are built on this, not on Box.
GameObject& Child(const std::string& name, Transform& parent, Vector3 at, int layer,
                  engine::Quaternion rotation = engine::IdentityRotation()) {
    return GameObject::Create(
        {.name = name, .parent = &parent, .layer = layer, .position = at, .rotation = rotation});
}

// The size goes into the object's own scale and the position is the box's centre, so anything
// parented to a box would be stretched with it.
GameObject& Box(const std::string& name, Transform& parent, Vector3 at, Vector3 size, Color colour,
                int layer) {
    GameObject& go = GameObject::Create(
        {.name = name, .parent = &parent, .layer = layer, .position = at, .scale = size});
    SceneLooks::Show(go, SceneLooks::Shape::Box, colour);
    return go;
}

// A lamp's lens: a small quad facing forward at the front of a vehicle and
// backward at its rear, dark glass that gives off its lamp's light only while
// the lamp is lit (a brake light when the car brakes, an indicator as it blinks).
void Lens(GameObject& lamp, bool front, Color colour, float size, engine::Light& light) {
    GameObject& lens = GameObject::Create(
        {.name = "Lens",
         .parent = &lamp.transform(),
         .layer = lamp.layer(),
         .rotation = front ? engine::Quat::Euler(0.0f, 180.0f, 0.0f) : engine::IdentityRotation(),
         .scale = {size, size * 0.6f, 1.0f}});
    lens.AddComponent<engine::MeshFilter>(engine::MeshLibrary::Quad());
    // The unlit glass keeps a hint of its lamp: for a brake light, red is 0.12 + 0.3 * (0.85 -
    // 0.12) = 0.339, while green falls to 0.099.
    auto& renderer = lens.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>(
        engine::MaterialKind::Lit, Color::Lerp(kUnlitLens, colour, 0.3f)));
    renderer.glowOf = light;
    renderer.castShadows = false;
}

// The soft pool the headlights throw on the road ahead of a vehicle: a glow lying
// on the road, as bright as the headlights (so dark by day, and not drawn then).
void HeadlightBeam(GameObject& vehicle, const TrafficVehicleTemplate& v, engine::Light& light) {
    // A vehicle 4 long gets a pool 8.8 long centred at 2 + 3.96 = 5.96, so it reaches from 1.56 to
    // 10.36. Its near end starts 0.44 behind the front bumper at 2, which leaves no gap between
    // vehicle and glow. The quad is turned flat, so its y scale becomes the length along the road,
    // and it lies 0.04 above the vehicle's base to stay clear of the road surface.
    const float length = v.size.z * 2.2f;
    GameObject& beam =
        GameObject::Create({.name = "HeadlightBeam",
                            .parent = &vehicle.transform(),
                            .layer = vehicle.layer(),
                            .position = {0.0f, 0.04f, v.size.z * 0.5f + length * 0.45f},
                            .rotation = engine::Quat::Euler(90.0f, 0.0f, 0.0f),
                            .scale = {v.size.x * 1.5f, length, 1.0f}});
    beam.AddComponent<engine::MeshFilter>(engine::MeshLibrary::Quad());
    auto material = std::make_shared<engine::Material>(engine::MaterialKind::Glow, kBeam);
    material->texture = "radial";
    auto& renderer = beam.AddComponent<engine::MeshRenderer>(std::move(material));
    renderer.glowOf = light;
    renderer.castShadows = false;
    renderer.receiveShadows = false;
}

// The light starts dark. A caller that wants it lit from the start raises the intensity
// afterwards, as BuildRoad does for street lamps; the others leave that to whoever holds the
// light.
engine::Light& Lamp(GameObject& go, Color colour, float range, float halo) {
    auto& light = go.AddComponent<engine::Light>();
    light.type = engine::LightType::Point;
    light.color = colour;
    light.intensity = 0.0f;
    light.range = range;
    light.drawHalo = true;
    light.haloSize = halo;
    return light;
}

GameObject& BuildVehicle(const GameData& d, const TrafficVehicleTemplate& v, Transform* parent) {
    // The whole vehicle shares this one layer, lenses and beam included, since they copy it from
    // their parents.
    const int layer = LayerOr(d, d.settings.trafficCarsLayerName.c_str(), 0);
    GameObject& root = GameObject::Create({.name = v.name, .parent = parent, .layer = layer});
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(v.mass);
    body.SetUseGravity(false);
    Transform& t = root.transform();

    GameObject& bodyObject = Child("Body", t, Vector3(0.0f), layer);
    // The root stands at road level, so the box is raised by half its height: a body 1.5 high has
    // its centre at 0.75 and reaches from 0 to 1.5.
    auto& bodyBox =
        bodyObject.AddComponent<engine::BoxCollider>(v.size, Vector3(0.0f, v.size.y * 0.5f, 0.0f));

    GameObject& model = Child("Model", t, Vector3(0.0f), layer);
    auto& car = root.AddComponent<VX_TrafficCar_Handler>();
    for (size_t i = 0; i < v.parts.size(); ++i) {
        const VehiclePart& p = v.parts[i];
        // Painted panels are white under their paint, which rides on the renderer.
        const bool painted = p.painted && !v.paints.empty();
        GameObject& part = Box("Part_" + std::to_string(i + 1), model.transform(), p.at, p.size,
                               painted ? Color::White() : p.color, layer);
        // An unpainted part has its colour in the material and stays out of paintedParts. That
        // also holds for a part marked as painted when the vehicle has no paints to choose from.
        if (!painted) continue;
        auto* renderer = part.GetComponent<engine::MeshRenderer>();
        renderer->tint = p.color;
        car.paintedParts.emplace_back(*renderer);
    }
    car.paints = v.paints;

    car.bodyCollider = bodyBox;
    car.maximumSpeed = v.maximumSpeed;
    car.engineSound = v.engineSound;
    for (size_t i = 0; i < v.wheels.size(); ++i) {
        // The pivot turns about x; the tyre under it lies on its side.
        GameObject& pivot = Child("Wheel_" + std::to_string(i + 1), t, v.wheels[i], layer);
        // The cylinder's own axis is y. A quarter turn about z lays it along the axle, so the y
        // scale is the tyre's width and the other two its diameter: a radius of 0.35 gives 0.7.
        GameObject& tyre = GameObject::Create(
            {.name = "Tyre",
             .parent = &pivot.transform(),
             .layer = layer,
             .rotation = engine::Quat::Euler(0.0f, 0.0f, 90.0f),
             .scale = {v.wheelRadius * 2.0f, v.wheelWidth, v.wheelRadius * 2.0f}});
        SceneLooks::Show(tyre, SceneLooks::Shape::Cylinder, kTyre);
        // The handler gets the pivot and not the tyre, so turning the wheel leaves the tyre's
        // sideways tilt alone.
        car.wheelModels.emplace_back(pivot.transform());
    }
    GameObject& lamps = Child("Lights", t, Vector3(0.0f), layer);
    // Builds one group of lamps and appends their lights to the handler's list in the order of the
    // data. The sign of z decides which way a lens faces: an indicator at z = 2 looks forward, one
    // at z = -2 backward, and one at exactly 0 counts as rear.
    auto lampsAt = [&](const std::vector<Vector3>& places, const char* name, Color colour,
                       float range, std::vector<engine::Ref<engine::Light>>& out, bool flare) {
        for (size_t i = 0; i < places.size(); ++i) {
            GameObject& lamp = Child(std::string(name) + "_" + std::to_string(i + 1),
                                     lamps.transform(), places[i], layer);
            engine::Light& light = Lamp(lamp, colour, range, 0.6f);
            Lens(lamp, places[i].z > 0.0f, colour, 0.32f, light);
            out.emplace_back(light);
            if (flare) {
                GameObject& f = Child("Flare", lamp.transform(), Vector3(0.0f), layer);
                f.AddComponent<engine::LensFlare>().color = colour;
                f.AddComponent<VX_LensFlare_Handler>();
            }
        }
    };
    lampsAt(v.headLights, "HeadLight", kHeadLamp, 12.0f, car.headLights, true);
    lampsAt(v.brakeLights, "BrakeLight", kBrakeLamp, 6.0f, car.brakeLights, false);
    lampsAt(v.signalLights, "SignalLight", kSignalLamp, 4.0f, car.signalLights, false);
    // One pool serves all the headlights and follows the brightness of the first. A vehicle
    // without headlights gets none, and the check also keeps front() off an empty list.
    if (!car.headLights.empty()) HeadlightBeam(root, v, *car.headLights.front());
    return root;
}

// One side of the road: the verge, the guard rail with its posts and the
// invisible barrier that pushes the bike back. `side` is -1 left, +1 right.
void RoadSide(const GameData& d, const RoadSegmentTemplate& s, Transform& root, float side) {
    const float edge = s.width() * 0.5f;
    const Vector3 trigger = d.highway.barrierTrigger;  // width, height, gap to the edge
    const char* name = side < 0 ? "Left" : "Right";
    // Distance of the rail from the road's middle; verge and barrier both begin here and extend
    // outwards. A road 14 wide with a gap of 0.5 has its edge at 7 and its rail at 7.5, and a
    // verge 10 wide is then centred at 12.5. Along z the pieces are centred at half the length,
    // because a segment runs from its origin forward.
    const float rail = edge + trigger.z;
    // The ground only takes shadows: flat, it could cast none but on itself.
    Box(std::string("Verge") + name, root,
        {side * (rail + s.verge * 0.5f), -0.02f, s.length * 0.5f}, {s.verge, 0.04f, s.length},
        s.vergeColor, 0)
        .GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
    // The rail is 0.3 high, so lowering its centre by 0.15 puts its top at barrierHeight.
    Box(std::string("GuardRail") + name, root,
        {side * rail, s.barrierHeight - 0.15f, s.length * 0.5f}, {0.08f, 0.3f, s.length},
        s.barrierColor, 0);
    // A spacing of zero means no posts; without this check the loop below would never advance.
    if (s.postsEvery > 0.0f) {
        int n = 0;
        // Starting half a spacing in keeps the rhythm across joins when the length is a multiple
        // of the spacing: every 4 on a segment of 20 gives 2, 6, 10, 14 and 18, and the next
        // segment continues at 22.
        for (float z = s.postsEvery * 0.5f; z < s.length; z += s.postsEvery) {
            Box(std::string("Post") + name + "_" + std::to_string(++n), root,
                {side * (rail + 0.1f), s.barrierHeight * 0.5f, z}, {0.12f, s.barrierHeight, 0.12f},
                kPole, 0);
        }
    }
    GameObject& barrier = GameObject::Create(
        {.name = std::string("Barrier") + name,
         .parent = &root,
         .layer = LayerOr(d, "Roadside", 0),
         .position = {side * (rail + trigger.x * 0.5f), trigger.y * 0.5f, s.length * 0.5f}});
    // As a trigger the box reports contact but does not stop the bike itself; the script below
    // acts on it and needs to know which side it stands on.
    barrier.AddComponent<engine::BoxCollider>(Vector3(trigger.x, trigger.y, s.length),
                                              Vector3(0.0f), /*trigger=*/true);
    barrier.AddComponent<VX_BarrierCollisionProtectorScript>().collisionSide =
        side < 0 ? VX_BarrierCollisionProtectorScript::CollisionSide::Left
                 : VX_BarrierCollisionProtectorScript::CollisionSide::Right;
}

GameObject& BuildRoad(const GameData& d, const RoadSegmentTemplate& s, bool twoWay,
                      Transform* parent) {
    GameObject& root = GameObject::Create({.name = s.name, .parent = parent});
    Transform& t = root.transform();
    GameObject& asphalt = Child("Asphalt", t, Vector3(0.0f), LayerOr(d, "Ground", 0));
    engine::RoadStripLayout strip;
    strip.lanes = s.lanes;
    strip.laneWidth = s.laneWidth;
    strip.length = s.length;
    // With an odd number of lanes the road's middle falls inside a lane, so a two-way road of
    // three lanes gets no centre line.
    strip.centreLine = twoWay && s.lanes % 2 == 0;
    // The mesh is looked up by name, so the strip with a centre line needs a name of its own or
    // the two kinds of road would be mixed up. The layout is captured by value, as this local is
    // gone once the function returns.
    const std::string meshName = "Highway_" + s.name + (strip.centreLine ? "_TwoWay" : "");
    asphalt.AddComponent<engine::MeshFilter>(
        engine::MeshLibrary::Get(meshName, [strip] { return engine::Mesh::RoadStrip(strip); }));
    asphalt
        .AddComponent<engine::MeshRenderer>(
            std::make_shared<engine::Material>(engine::MaterialKind::Lit, s.asphalt))
        .castShadows = false;

    RoadSide(d, s, t, -1.0f);
    RoadSide(d, s, t, 1.0f);

    if (s.lampEvery > 0.0f) {
        // Posts stand 1 beyond the rail and their arms reach back over the road. With a width of
        // 14 and a gap of 0.5 the post is at 8.5 and the lamp at 8.5 - 1.9 = 6.6, just inside the
        // edge at 7.
        const float x = s.width() * 0.5f + d.highway.barrierTrigger.z + 1.0f;
        int n = 0;
        for (float z = s.lampEvery * 0.5f; z < s.length; z += s.lampEvery) {
            // Read before n is raised for the name: LampPost_1 stands on the left, LampPost_2 on
            // the right. The count starts over with each segment.
            const float side = (n % 2 == 0) ? -1.0f : 1.0f;
            GameObject& post = Child("LampPost_" + std::to_string(++n), t, {side * x, 0.0f, z}, 0);
            Box("Pole", post.transform(), {0.0f, 3.5f, 0.0f}, {0.18f, 7.0f, 0.18f}, kPole, 0);
            Box("Arm", post.transform(), {-side * 1.0f, 6.95f, 0.0f}, {2.0f, 0.12f, 0.12f}, kPole,
                0);
            GameObject& head = Child("Lamp", post.transform(), {-side * 1.9f, 6.8f, 0.0f}, 0);
            // The scene's lighting sets how street lamps shine at its time of day.
            head.SetTag("StreetLamp");
            Box("Shade", head.transform(), Vector3(0.0f), {0.6f, 0.15f, 0.35f}, kStreetLamp, 0);
            engine::Light& light = Lamp(head, kStreetLamp, 14.0f, 1.2f);
            light.intensity = 1.0f;
            // With no layer in its mask the light falls on no object; its halo is what remains to
            // be seen.
            light.cullingMask = 0;
        }
    }
    return root;
}

}  // namespace

HighwayPrefabs::HighwayPrefabs(const GameData& data) {
    const GameData* d = &data;
    for (size_t i = 0; i < data.highway.vehicles.size(); ++i) {
        // Pushed in the order of the data, so vehicle(i) matches entry i. Holding prefabs by
        // unique_ptr keeps their addresses fixed while the vector grows.
        vehicles_.push_back(std::make_unique<engine::Prefab>(
            data.highway.vehicles[i].name, [d, i](Transform* parent) -> GameObject& {
                return BuildVehicle(*d, d->highway.vehicles[i], parent);
            }));
    }
    const std::vector<RoadSegmentTemplate>* sets[2] = {&data.highway.roadsForFirstFourLevels,
                                                       &data.highway.roadsForOtherLevels};
    for (int set = 0; set < 2; ++set) {
        for (int way = 0; way < 2; ++way) {
            for (size_t i = 0; i < sets[set]->size(); ++i) {
                const RoadSegmentTemplate* s = &(*sets[set])[i];
                const bool twoWay = way == 1;
                roads_[set][way].push_back(std::make_unique<engine::Prefab>(
                    s->name, [d, s, twoWay](Transform* parent) -> GameObject& {
                        return BuildRoad(*d, *s, twoWay, parent);
                    }));
            }
        }
    }
}

const std::vector<std::unique_ptr<engine::Prefab>>& HighwayPrefabs::roads(int level,
                                                                          bool twoWay) const {
    // Level 4 on a two-way road reads roads_[0][1], level 5 on a one-way road roads_[1][0].
    return roads_[level <= 4 ? 0 : 1][twoWay ? 1 : 0];
}

void HighwayPrefabs::AddBikeExtras(const GameData& data, GameObject& bike) {
    Transform& t = bike.transform();
    const VehiclePart& look = data.highway.bomb;
    GameObject& bomb = Child("Bomb", t, look.at, bike.layer());
    Box("Case", bomb.transform(), Vector3(0.0f), look.size, look.color, bike.layer());
    // The bulb is 0.06 high, so 0.03 above the case's top face makes it rest there: on a case 0.2
    // high the lamp sits at 0.13 and the bulb spans 0.1 to 0.16.
    GameObject& lamp = Child("BombLight", bomb.transform(),
                             {0.0f, look.size.y * 0.5f + 0.03f, 0.0f}, bike.layer());
    Box("Bulb", lamp.transform(), Vector3(0.0f), Vector3(0.06f), data.highway.bombLightColor,
        bike.layer());
    engine::Light& light = Lamp(lamp, data.highway.bombLightColor, 3.0f, 0.4f);
    light.cullingMask = 0;
    bomb.AddComponent<VX_BombScript>();

    // The pool of light each bike lamp throws on the road ahead: aimed low, so that
    // it falls beyond the bike's front where the rider sees it, and wider than tall
    // to cover the lane.
    for (const char* name : {"DaySpotLight", "NightSpotLight"}) {
        Transform* lampObject = t.Find(name);
        // The lamps must be on the bike before this runs; one that is not found is passed over and
        // gets no pool.
        if (!lampObject) continue;
        GameObject& pool = Child("HeadlightProjector", *lampObject, Vector3(0.0f), bike.layer(),
                                 engine::Quat::Euler(data.cockpit.poolPitch, 0.0f, 0.0f));
        auto& projector = pool.AddComponent<engine::Projector>();
        projector.aspectRatio = data.cockpit.poolAspect;
        // A material for each pool, so that changing one lamp's glow leaves the other's as it is.
        projector.material = std::make_shared<engine::Material>(engine::MaterialKind::Glow);
        projector.material->texture = "radial";
        pool.AddComponent<VX_HeadlightProjectorScript>();
    }
}

}  // namespace game
