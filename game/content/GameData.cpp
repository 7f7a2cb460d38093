/*
 * Finds the game's assets folder and loads the start-up data from its JSON files into one object.
 * Load passes each file to a reader: the bikes, settings, levels and gameplay scene go to the
 * functions here, the rest to the member that keeps them. The readers here check ranges and
 * references between entries as they go and return false at the first problem, which ends the load
 * and becomes its result. The object also fills the slot behind Current(), so whoever owns it must
 * keep it alive while others use that pointer.
 */
#include "game/content/GameData.h"

#include <cstdlib>
#include <limits>
#include <set>

#include "engine/core/JsonReader.h"
#include "engine/core/Layers.h"
#include "game/content/SceneLayout.h"

namespace game {
namespace {

using engine::JsonReader;
using Json = JsonReader::Json;
// Limit for the gameplay scene's positions, spacings and offsets; at this size a float still
// resolves steps of 1/16.
constexpr float kBig = 1.0e6f;

// Appends one Cars per entry, in file order. A bike is added only after its whole entry has
// passed, but the bikes before a bad entry stay in `out`, so the caller must drop it on failure,
// as Load does. The || chain stops at the first failure, so `upgrade` and `look` are dereferenced
// only after r.Object has succeeded for both.
bool ReadBikes(JsonReader& r, const Json& doc, VX_PlayerCars& out) {
    const Json* list = nullptr;
    if (!r.Array(doc, "", "cars", list, 1)) return false;
    std::set<std::string> names;
    for (size_t i = 0; i < JsonReader::Size(*list); ++i) {
        const Json& e = JsonReader::At(*list, i);
        const std::string at = JsonReader::Place("/cars", i);
        Cars c;
        const Json* look = nullptr;
        const Json* upgrade = nullptr;
        if (!r.String(e, at, "vehicleName", c.vehicleName) ||
            !r.String(e, at, "displayName", c.displayName) ||
            !r.Float(e, at, "maxSpeed", c.maxSpeed, 1.0f, 500.0f) ||
            !r.Float(e, at, "maxHandling", c.maxHandling, 0.0f, 1.0f) ||
            !r.Float(e, at, "maxBraking", c.maxBraking, 0.0f, 1.0f) ||
            !r.Bool(e, at, "unlocked", c.unlocked) ||
            !r.Int(e, at, "gemsprice", c.gemsprice, 0, std::numeric_limits<int>::max()) ||
            !r.Int(e, at, "price", c.price, 0, std::numeric_limits<int>::max()) ||
            !r.Int(e, at, "priceInGems", c.priceInGems, 0, std::numeric_limits<int>::max()) ||
            !r.Object(e, at, "upgrade", upgrade) || !r.Object(e, at, "look", look)) {
            return false;
        }
        const std::string upAt = at + "/upgrade";
        // The upgraded top speed has the bike's own maxSpeed as its lower limit, so maxSpeed must
        // be read first. A bike with maxSpeed 180 accepts 180 to 500 here and refuses 170.
        if (!r.Keys(*upgrade, upAt, {"maxSpeed", "maxHandling", "maxBraking", "priceScale"}) ||
            !r.Float(*upgrade, upAt, "maxSpeed", c.maxUpgradeSpeed, c.maxSpeed, 500.0f) ||
            !r.Float(*upgrade, upAt, "maxHandling", c.maxUpgradeHandling, 0.0f, 1.0f) ||
            !r.Float(*upgrade, upAt, "maxBraking", c.maxUpgradeBrake, 0.0f, 1.0f) ||
            !r.Float(*upgrade, upAt, "priceScale", c.upgradePriceScale, 0.0f, 100.0f)) {
            return false;
        }
        const std::string lookAt = at + "/look";
        if (!r.Colour(*look, lookAt, "bodyColor", c.look.bodyColor) ||
            !r.Colour(*look, lookAt, "trimColor", c.look.trimColor) ||
            !r.Vec3(*look, lookAt, "size", c.look.size) ||
            !r.Int(*look, lookAt, "coinValue", c.look.coinValue, 0, 1000000) ||
            (JsonReader::Has(*look, "parts") &&
             !BikeCockpit::ReadParts(r, *look, lookAt, "parts", c.look.parts))) {
            return false;
        }
        // r.Vec3 is given no range, so the sides are checked here; a zero side would leave the
        // collision box without volume.
        if (c.look.size.x <= 0 || c.look.size.y <= 0 || c.look.size.z <= 0) {
            return r.Fail(lookAt + "/size", "every side must be above 0");
        }
        // Stored keys are formed from vehicleName, so two bikes with one name would share them.
        // insert copies the name, which leaves `c` whole for the move below.
        if (!names.insert(c.vehicleName).second) {
            return r.Fail(at + "/vehicleName",
                          "'" + c.vehicleName + "' is already the name of another bike");
        }
        out.cars.push_back(std::move(c));
    }
    if (!r.OptionalString(doc, "", "bombedVehicleForBombMode", out.bombedVehicleName)) return false;
    // An empty name skips the lookup. The check has to follow the loop, since the named bike may
    // stand anywhere in the list.
    if (!out.bombedVehicleName.empty() && !names.count(out.bombedVehicleName)) {
        return r.Fail("/bombedVehicleForBombMode", "no bike named '" + out.bombedVehicleName + "'");
    }
    return true;
}

// Money per kilometre or per near miss. A run's payout (a few kilometres, some
// hundreds of near misses) stays far inside the balance's range; the payout
// still saturates should it not.
constexpr int kMaxMoneyMultiplier = 1000000;

// Reads the plain settings, then the layers, then what refers to layers by name. That order
// matters: the ignored pairs and trafficCarsLayer are looked up in the table the /layers step
// fills, so reading them earlier would make valid names fail. Clip names are kept as text and not
// looked up here.
bool ReadSettings(JsonReader& r, const Json& doc, VX_KorvaneProperties& s, LayerTable& layers) {
    constexpr int kMaxMP = kMaxMoneyMultiplier;
    if (!r.Int(doc, "", "_minimumSpeedForGainScore", s._minimumSpeedForGainScore, 0, 1000) ||
        !r.Int(doc, "", "_minimumSpeedForHighSpeed", s._minimumSpeedForHighSpeed, 0, 1000) ||
        !r.Int(doc, "", "_minimumCollisionForGameOver", s._minimumCollisionForGameOver, 0,
               100000) ||
        !r.Int(doc, "", "_totalDistanceMoneyMP", s._totalDistanceMoneyMP, 0, kMaxMP) ||
        !r.Int(doc, "", "_totalNearMissMoneyMP", s._totalNearMissMoneyMP, 0, kMaxMP) ||
        !r.Int(doc, "", "_totalOverspeedMoneyMP", s._totalOverspeedMoneyMP, 0, kMaxMP) ||
        !r.Int(doc, "", "_totalOppositeDirectionMP", s._totalOppositeDirectionMP, 0, kMaxMP) ||
        !r.Bool(doc, "", "tiltCamera", s.tiltCamera) ||
        !r.Colour(doc, "", "defaultBodyColor", s.defaultBodyColor)) {
        return false;
    }
    auto& n = s.clipNames;
    if (!r.Strings(doc, "", "mainMenuClips", n.mainMenuClips) ||
        !r.Strings(doc, "", "gameplayClips", n.gameplayClips) ||
        !r.String(doc, "", "buttonClickAudioClip", n.buttonClickAudioClip) ||
        !r.String(doc, "", "nearMissAudioClip", n.nearMissAudioClip) ||
        !r.String(doc, "", "labelSlideAudioClip", n.labelSlideAudioClip) ||
        !r.String(doc, "", "countingPointsAudioClip", n.countingPointsAudioClip) ||
        !r.String(doc, "", "bombTimerAudioClip", n.bombTimerAudioClip) ||
        !r.String(doc, "", "hornClip", n.hornClip) ||
        !r.String(doc, "", "sirenAudioClip", n.sirenAudioClip)) {
        return false;
    }

    const Json* layerMap = nullptr;
    if (!r.Object(doc, "", "layers", layerMap)) return false;
    // Layer numbers run from 8 to kCount - 1 and belong to one name each. Two names on number 9
    // are refused, because objects on them could not be told apart by layer.
    std::set<int> used;
    const bool layersRead =
        JsonReader::Members(*layerMap, [&](const std::string& name, const Json&) {
            int number = 0;
            if (!r.Int(*layerMap, "/layers", name, number, 8, engine::Layers::kCount - 1))
                return false;
            if (!used.insert(number).second) {
                return r.Fail(JsonReader::Place("/layers", name),
                              "layer " + std::to_string(number) + " is used twice");
            }
            layers.layers.emplace_back(number, name);
            return true;
        });
    if (!layersRead) return false;
    const Json* pairs = nullptr;
    if (!r.Array(doc, "", "ignoredLayerPairs", pairs)) return false;
    // Default is accepted even when /layers does not list it, so a pair may name it beside a layer
    // from the file.
    auto known = [&](const std::string& name) {
        return layers.Find(name) >= 0 || name == "Default";
    };
    for (size_t i = 0; i < JsonReader::Size(*pairs); ++i) {
        const std::string at = JsonReader::Place("/ignoredLayerPairs", i);
        const Json& p = JsonReader::At(*pairs, i);
        if (!JsonReader::IsList(p) || JsonReader::Size(p) != 2 ||
            !JsonReader::IsText(JsonReader::At(p, 0)) ||
            !JsonReader::IsText(JsonReader::At(p, 1))) {
            return r.Fail(at, "expected a pair of layer names");
        }
        const std::string names[2] = {JsonReader::Text(JsonReader::At(p, 0)),
                                      JsonReader::Text(JsonReader::At(p, 1))};
        for (size_t k = 0; k < 2; ++k) {
            if (!known(names[k]))
                return r.Fail(JsonReader::Place(at, k), "no layer named '" + names[k] + "'");
        }
        layers.ignoredPairs.emplace_back(names[0], names[1]);
    }
    if (!r.String(doc, "", "trafficCarsLayer", s.trafficCarsLayerName)) return false;
    // Unlike the pairs, this makes no exception for Default: the mask needs a number found in the
    // table.
    const int traffic = layers.Find(s.trafficCarsLayerName);
    if (traffic < 0)
        return r.Fail("/trafficCarsLayer",
                      "no layer named '" + s.trafficCarsLayerName + "' in /layers");
    s.trafficCarsLayer = engine::Layers::MaskOf(traffic);
    return true;
}

// Stores the name's place in kNames: Day 0, Night 1, Rainy 2, Snowy 3. The match is exact, so
// "day" is refused, and reordering kNames would change the numbers the levels hold.
bool DayOrNightOf(JsonReader& r, const Json& obj, const std::string& at, int& out) {
    std::string name;
    if (!r.String(obj, at, "dayOrNight", name)) return false;
    static const char* const kNames[] = {"Day", "Night", "Rainy", "Snowy"};
    for (int i = 0; i < 4; ++i) {
        if (name == kNames[i]) {
            out = i;
            return true;
        }
    }
    return r.Fail(at + "/dayOrNight", "'" + name + "' is not Day, Night, Rainy or Snowy");
}

// Writes entry i of the file straight into out.levels[i]. The upper limit of kLevels given to
// r.Array keeps that index inside the table. When the list is shorter, the remaining levels keep
// the values they had.
bool ReadLevels(JsonReader& r, const Json& doc, LevelTable& out) {
    const Json* list = nullptr;
    if (!r.Array(doc, "", "levels", list, 0, LevelTable::kLevels)) return false;
    for (size_t i = 0; i < JsonReader::Size(*list); ++i) {
        const std::string at = JsonReader::Place("/levels", i);
        LevelData& l = out.levels[i];
        if (!r.Float(JsonReader::At(*list, i), at, "distance", l.distance, 0.01f, 1000.0f) ||
            !r.Float(JsonReader::At(*list, i), at, "timeAttack", l.timeAttack, 1.0f, 100000.0f) ||
            !DayOrNightOf(r, JsonReader::At(*list, i), at, l.dayOrNight)) {
            return false;
        }
    }
    return true;
}

// `every` is at least 1, so each step from firstZ moves forward. lastZ may equal firstZ, which
// leaves a single place. With firstZ 100, every 50 and lastZ 220 the places are 100, 150 and 200.
bool ReadSeries(JsonReader& r, const Json& doc, std::string_view key, RoadsideSeries& out) {
    const Json* s = nullptr;
    if (!r.Object(doc, "", key, s)) return false;
    const std::string at = JsonReader::Place("", key);
    if (!r.Float(*s, at, "firstZ", out.firstZ, -kBig, kBig) ||
        !r.Float(*s, at, "every", out.every, 1.0f, kBig) ||
        !r.Float(*s, at, "lastZ", out.lastZ, -kBig, kBig) || !r.Vec3(*s, at, "size", out.size)) {
        return false;
    }
    if (out.lastZ < out.firstZ) return r.Fail(at + "/lastZ", "lies before firstZ");
    return true;
}

// The order of the chain matters for `road`: r.Object sets it just before the two reads that
// dereference it. The four series share one reader and one set of limits. A failure leaves `g`
// partly replaced.
bool ReadGameplay(JsonReader& r, const Json& doc, GameplayLayout& g) {
    const Json* road = nullptr;
    if (!r.Float(doc, "", "inrementedTime", g.inrementedTime, 0.0f, 1000.0f) ||
        !r.Float(doc, "", "minimumSpeed", g.minimumSpeed, 0.0f, 1000.0f) ||
        !r.Vec3(doc, "", "spawnPosition", g.spawnPosition) ||
        !r.Vec3(doc, "", "spawnEuler", g.spawnEuler) || !r.Object(doc, "", "road", road) ||
        !r.Float(*road, "/road", "startZ", g.roadStartZ, -kBig, kBig) ||
        !r.Float(*road, "/road", "width", g.roadWidth, 1.0f, 100.0f) ||
        !ReadSeries(r, doc, "checkpoints", g.checkpoints) ||
        !ReadSeries(r, doc, "coins", g.coins) || !ReadSeries(r, doc, "gems", g.gems) ||
        !ReadSeries(r, doc, "generators", g.generators) ||
        !r.Float(doc, "", "patchAhead", g.patchAhead, 0.0f, kBig) ||
        !r.Float(doc, "", "sceneryOffset", g.sceneryOffset, 0.0f, kBig) ||
        !r.Float(doc, "", "cameraFieldOfView", g.cameraFieldOfView, 1.0f, 179.0f) ||
        !r.Vec2(doc, "", "referenceResolution", g.referenceResolution)) {
        return false;
    }
    const Json* ex = nullptr;
    if (!r.Object(doc, "", "explosion", ex) ||
        !r.Float(*ex, "/explosion", "lifetime", g.explosion.lifetime, 0.01f, 60.0f) ||
        !r.Int(*ex, "/explosion", "particles", g.explosion.particles, 1, 10000) ||
        !r.Float(*ex, "/explosion", "speed", g.explosion.speed, 0.0f, 1000.0f) ||
        !r.Colour(*ex, "/explosion", "color", g.explosion.color) ||
        !r.Float(*ex, "/explosion", "removeAfter", g.explosion.removeAfter, 0.0f, 600.0f)) {
        return false;
    }
    return SceneLayout::ReadWidgets(r, doc, "", g.widgets);
}

}  // namespace

GameData* GameData::current_ = nullptr;

// Registers only when the slot is free. A second instance made meanwhile stays unregistered and
// does not take over when the first one goes.
GameData::GameData() {
    if (!current_) current_ = this;
}

// Clears the slot only if this object holds it, so destroying a second instance leaves Current()
// pointing at the first.
GameData::~GameData() {
    if (current_ == this) current_ = nullptr;
}

GameData* GameData::Current() {
    return current_;
}

// A non-empty LANESPLIT_ASSETS_DIR decides alone: if it is no folder the result is an error, with
// no search after it. Otherwise the search climbs from the executable's own folder through at most
// four above it. For /opt/game/bin/run it tries /opt/game/bin/share/lanesplit, then
// /opt/game/share/lanesplit, and returns the first that is a folder.
std::variant<std::filesystem::path, std::string> GameData::DefaultAssetsDir() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("LANESPLIT_ASSETS_DIR"); env && *env) {
        if (fs::is_directory(env)) return fs::path(env);
        return std::string("no assets folder at ") + env + " (named by LANESPLIT_ASSETS_DIR)";
    }
    // Installed, the game's data is <prefix>/share/lanesplit beside <prefix>/bin; a build
    // tree has the same share/lanesplit at its top (made when it is configured), and the
    // executables and tests sit a few folders below it.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "no assets folder: cannot tell where the executable is (" + ec.message() + ")";
    constexpr int kLevelsUp = 5;
    fs::path dir = exe.parent_path();
    for (int level = 0; level < kLevelsUp; ++level) {
        const fs::path candidate = dir / "share" / "lanesplit";
        if (fs::is_directory(candidate, ec)) return candidate;
        // The root's parent path is the root itself, so without this stop the loop would test the
        // same folder until its count ran out.
        if (!dir.has_parent_path() || dir.parent_path() == dir) break;
        dir = dir.parent_path();
    }
    return "no assets folder: looked for share/lanesplit in " + exe.parent_path().string() +
           " and the " + std::to_string(kLevelsUp - 1) +
           " folders above it (set LANESPLIT_ASSETS_DIR to the game's assets)";
}

// Reads the files one after another; && stops at the first that fails, with its problem in
// `error`. The new object registers itself before anything is read, if no other is current. On
// failure it is destroyed on return, which empties the slot again, so no partly read data stays
// reachable through Current().
std::variant<std::unique_ptr<GameData>, std::string> GameData::Load(
    const std::filesystem::path& assetsDir) {
    auto data = std::make_unique<GameData>();
    std::string error;
    const bool ok =
        JsonReader::ReadFile(
            assetsDir, "bikes.json", error,
            [&](JsonReader& r, const Json& doc) { return ReadBikes(r, doc, data->playerCars); }) &&
        JsonReader::ReadFile(assetsDir, "settings.json", error,
                             [&](JsonReader& r, const Json& doc) {
                                 return ReadSettings(r, doc, data->settings, data->layers);
                             }) &&
        JsonReader::ReadFile(
            assetsDir, "levels.json", error,
            [&](JsonReader& r, const Json& doc) { return ReadLevels(r, doc, data->levels); }) &&
        JsonReader::ReadFile(
            assetsDir, "scenes/gameplay.json", error,
            [&](JsonReader& r, const Json& doc) { return ReadGameplay(r, doc, data->gameplay); }) &&
        data->highway.Load(assetsDir, error) && data->ride.Load(assetsDir, error) &&
        data->keys.Load(assetsDir, error) && data->lighting.Load(assetsDir, error) &&
        data->cockpit.Load(assetsDir, error) && data->bikeModel.Load(assetsDir, error) &&
        data->rewards.Load(assetsDir, error) && data->menus.Load(assetsDir, error) &&
        data->shop.Load(assetsDir, error) && data->ads.Load(assetsDir, error) &&
        data->ghost.Load(assetsDir, error);
    if (!ok) return error;
    return data;
}

}  // namespace game
