/*
 * Fills ShopData from shop.json and works out what an upgrade costs on a given bike. Load checks
 * the top-level keys, then runs the section readers in a fixed order; each returns false on its
 * first problem, which ends the chain. Values go straight into the object, so a failed load leaves
 * what was read before it filled in. Paints and wheels are appended, so Load expects an object
 * whose lists are empty. The sections share ReadPrice, so one coins-or-gems rule holds for the
 * whole file.
 */
#include "game/content/ShopData.h"

#include <cmath>
#include <limits>

#include "engine/core/JsonReader.h"

namespace game {
namespace {

using engine::JsonReader;
using Json = JsonReader::Json;
// The upper limit for amounts read from the file and for scaled ones alike.
constexpr int kMaxPrice = std::numeric_limits<int>::max();

// A price is {"price": coins} or {"gems": gems}, exactly one of them.
bool ReadPrice(JsonReader& r, const Json& e, const std::string& at, ShopPrice& out) {
    const bool coins = JsonReader::Has(e, "price");
    const bool gems = JsonReader::Has(e, "gems");
    // Equal flags mean both keys or neither, and each case is refused.
    if (coins == gems) return r.Fail(at, "give either \"price\" (coins) or \"gems\", not both");
    out.gems = gems;
    // Zero is allowed and makes the item free; a negative amount is refused.
    return r.Int(e, at, gems ? "gems" : "price", out.amount, 0, kMaxPrice);
}

// Wheels are shared by every bike, so their parts carry their own colours.
bool ReadOwnColours(JsonReader& r, const std::string& at, const BikeCockpitParts& parts) {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].paint != BikeCockpitPart::Paint::Own) {
            return r.Fail(JsonReader::Place(JsonReader::Place(at, "parts"), i) + "/paint",
                          "a wheel's parts give their own \"color\"");
        }
    }
    return true;
}

bool ReadUpgrades(JsonReader& r, const Json& doc, ShopData& s) {
    const Json* upgrades = nullptr;
    if (!r.Object(doc, "", "upgrades", upgrades) ||
        !r.Keys(*upgrades, "/upgrades", {"speed", "handling", "brake"})) {
        return false;
    }
    // The order must match the Upgrade enum, as UpgradePrice uses the enum's value as the row:
    // "brake" is row 2, Upgrade::Brake.
    const char* names[] = {"speed", "handling", "brake"};
    for (size_t u = 0; u < 3; ++u) {
        const Json* list = nullptr;
        if (!r.Array(*upgrades, "/upgrades", names[u], list, ShopData::kLevels)) return false;
        const std::string at = JsonReader::Place("/upgrades", names[u]);
        // Exactly five, because the loop below reads that many entries and UpgradePrice can ask
        // for any of them.
        if (JsonReader::Size(*list) != ShopData::kLevels)
            return r.Fail(at, "give the prices of levels 1 to 5, five of them");
        for (size_t i = 0; i < ShopData::kLevels; ++i) {
            // Entry i is the price of level i + 1, so level 1 lands in slot 0.
            const std::string entryAt = JsonReader::Place(at, i);
            const Json& e = JsonReader::At(*list, i);
            if (!r.Keys(e, entryAt, {"price", "gems"}) ||
                !ReadPrice(r, e, entryAt, s.upgradePrices[u][i])) {
                return false;
            }
        }
    }
    return true;
}

bool ReadPaints(JsonReader& r, const Json& doc, ShopData& s) {
    const Json* list = nullptr;
    if (!r.Array(doc, "", "paints", list, 1)) return false;
    for (size_t i = 0; i < JsonReader::Size(*list); ++i) {
        const std::string at = JsonReader::Place("/paints", i);
        const Json& e = JsonReader::At(*list, i);
        ShopData::Paint p;
        if (!r.Keys(e, at, {"name", "stock", "color", "price", "gems"}) ||
            !r.String(e, at, "name", p.name) || !r.OptionalBool(e, at, "stock", p.stock) ||
            !ReadPrice(r, e, at, p.price)) {
            return false;
        }
        // Equal means a stock paint with a colour or another paint without one; both are refused,
        // so exactly one source of colour remains.
        if (p.stock == JsonReader::Has(e, "color"))
            return r.Fail(at, "give a \"color\", or \"stock\": true for the bike's own paint");
        if (!p.stock && !r.Colour(e, at, "color", p.color)) return false;
        s.paints.push_back(p);
    }
    return true;
}

bool ReadWheels(JsonReader& r, const Json& doc, ShopData& s) {
    const Json* list = nullptr;
    if (!r.Array(doc, "", "wheels", list, 1)) return false;
    // -1 until the stock entry is found; then its index, which catches a second one and becomes
    // stockWheel.
    int stock = -1;
    for (size_t i = 0; i < JsonReader::Size(*list); ++i) {
        const std::string at = JsonReader::Place("/wheels", i);
        const Json& e = JsonReader::At(*list, i);
        VX_Wheels::Wheel w;
        if (!r.Keys(e, at, {"name", "stock", "parts", "price", "gems"}) ||
            !r.String(e, at, "name", w.name) || !r.OptionalBool(e, at, "stock", w.stock) ||
            !ReadPrice(r, e, at, w.price)) {
            return false;
        }
        // The stock entry is the bike's own wheels, which the bike model draws.
        if (w.stock == JsonReader::Has(e, "parts"))
            return r.Fail(at, "give \"parts\", or \"stock\": true for the bike's own wheels");
        // ReadOwnColours needs the parts ReadParts has just filled, so the order matters. A stock
        // wheel skips both and keeps its parts empty.
        if (!w.stock && (!BikeCockpit::ReadParts(r, e, at, "parts", w.parts) ||
                         !ReadOwnColours(r, at, w.parts))) {
            return false;
        }
        if (w.stock) {
            if (stock >= 0) return r.Fail(at + "/stock", "only one wheel is the bike's own");
            stock = static_cast<int>(i);
        }
        // Each pass that gets this far appends one wheel, so in a list that began empty the file's
        // index is also the wheel's index.
        s.wheels.wheels.push_back(std::move(w));
    }
    if (stock < 0) return r.Fail("/wheels", "one wheel gives \"stock\": true (the bike's own)");
    s.stockWheel = stock;
    return true;
}

// A boost: its price and the flame it shows.
bool ReadBoost(JsonReader& r, const Json& doc, const char* key, ShopPrice& price,
               ShopData::Flame& flame) {
    // Object sets these pointers, and && keeps the later reads from using them until it has
    // succeeded.
    const Json* boost = nullptr;
    const Json* f = nullptr;
    const std::string at = JsonReader::Place("", key);
    const std::string flameAt = at + "/flame";
    return r.Object(doc, "", key, boost) && r.Keys(*boost, at, {"price", "gems", "flame"}) &&
           ReadPrice(r, *boost, at, price) && r.Object(*boost, at, "flame", f) &&
           r.Keys(*f, flameAt, {"color", "size", "rate", "speed", "lifetime"}) &&
           r.Colour(*f, flameAt, "color", flame.color) &&
           r.Float(*f, flameAt, "size", flame.size, 0.001f, 5.0f) &&
           r.Float(*f, flameAt, "rate", flame.rate, 0.0f, 1000.0f) &&
           r.Float(*f, flameAt, "speed", flame.speed, 0.0f, 100.0f) &&
           r.Float(*f, flameAt, "lifetime", flame.lifetime, 0.01f, 5.0f);
}

bool ReadExtras(JsonReader& r, const Json& doc, ShopData& s) {
    // As in ReadBoost, `siren`, `front` and `flash` are set by their Object calls, which must stay
    // ahead of the reads using them.
    const Json* siren = nullptr;
    const Json* flash = nullptr;
    const Json* front = nullptr;
    return r.Object(doc, "", "siren", siren) &&
           r.Keys(*siren, "/siren", {"price", "gems", "at", "parts", "front", "flash"}) &&
           ReadPrice(r, *siren, "/siren", s.siren) && r.Vec3(*siren, "/siren", "at", s.sirenAt) &&
           BikeCockpit::ReadParts(r, *siren, "/siren", "parts", s.sirenParts) &&
           r.Object(*siren, "/siren", "front", front) &&
           r.Keys(*front, "/siren/front", {"at", "parts"}) &&
           r.Vec3(*front, "/siren/front", "at", s.sirenFrontAt) &&
           BikeCockpit::ReadParts(r, *front, "/siren/front", "parts", s.sirenFrontParts) &&
           r.Object(*siren, "/siren", "flash", flash) &&
           r.Keys(*flash, "/siren/flash", {"seconds", "restGlow"}) &&
           r.Float(*flash, "/siren/flash", "seconds", s.sirenFlash.seconds, 0.02f, 5.0f) &&
           r.Float(*flash, "/siren/flash", "restGlow", s.sirenFlash.restGlow, 0.0f, 1.0f) &&
           ReadBoost(r, doc, "nitrous", s.nitrous, s.nitrousFlame) &&
           ReadBoost(r, doc, "turbo", s.turbo, s.turboFlame);
}

}  // namespace

ShopPrice ShopData::UpgradePrice(Upgrade upgrade, int level, float scale) const {
    // A level outside 1 to 5 gives a default price of 0 coins, for which free() is true.
    if (level < 1 || level > kLevels) return {};
    ShopPrice p = upgradePrices[static_cast<size_t>(upgrade)][static_cast<size_t>(level - 1)];
    // Worked in double, because a float can't hold every int above 2^24 exactly. Halves round away
    // from zero: 25 at scale 1.5 is 37.5, so 38.
    const double scaled = std::round(static_cast<double>(p.amount) * static_cast<double>(scale));
    // Capped before the cast, since converting a double too large for int is undefined. The gems
    // flag stays as read.
    p.amount = scaled >= kMaxPrice ? kMaxPrice : static_cast<int>(scaled);
    return p;
}

bool ShopData::Load(const std::filesystem::path& assetsDir, std::string& error) {
    return JsonReader::ReadFile(
        assetsDir, "shop.json", error, [this](JsonReader& r, const Json& doc) {
            return r.Keys(doc, "", {"upgrades", "paints", "wheels", "siren", "nitrous", "turbo"}) &&
                   ReadUpgrades(r, doc, *this) && ReadPaints(r, doc, *this) &&
                   ReadWheels(r, doc, *this) && ReadExtras(r, doc, *this);
        });
}

}  // namespace game
