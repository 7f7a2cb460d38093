/*
 * Fills MenuSettings from three JSON files, one reader function per file, and builds the store
 * address from the result. Values go straight into the object while the JSON is walked, with
 * numeric ranges given beside the fields they limit. The steps are chained so that the first
 * problem stops the load and its text reaches the caller through JsonReader. A failed load can
 * therefore leave the object partly filled. The link checks matter later, because RateUsUrl joins
 * its three parts without escaping them.
 */
#include "game/content/MenuSettings.h"

#include "engine/core/Application.h"
#include "engine/core/JsonReader.h"
#include "game/content/KeyBindings.h"

namespace game {
namespace {

using engine::JsonReader;
using Json = JsonReader::Json;

// The order of the chain matters: `consent` and `loading` start as null and are dereferenced in
// the calls after Object has found them. A block's fields must stay behind its Object call.
bool ReadStartup(JsonReader& r, const Json& doc, MenuSettings& m) {
    const Json* consent = nullptr;
    const Json* loading = nullptr;
    return m.startup.Read(r, doc, "") && r.Object(doc, "", "consent", consent) &&
           r.String(*consent, "/consent", "title", m.consentTitle) &&
           r.String(*consent, "/consent", "text", m.consentText) &&
           r.Object(doc, "", "loading", loading) &&
           r.Float(*loading, "/loading", "barMax", m.loadingBarMax, 99.0f, 100000.0f) &&
           r.Float(*loading, "/loading", "timeSmoother", m.loadingTimeSmoother, 0.01f, 100000.0f);
}

// The caller has already found the showroom object; `at` serves to name the place in errors. A
// negative turnSpeed turns the stand the other way, and the limit of 3600 degrees per second is
// ten full turns. The field of view stays between 1 and 179 degrees because a perspective view
// needs an angle above 0 and below 180.
bool ReadShowroom(JsonReader& r, const Json& s, ShowroomSetup& o) {
    const std::string at = "/showroom";
    return r.Vec3(s, at, "standPosition", o.standPosition) &&
           r.Float(s, at, "turnSpeed", o.turnSpeed, -3600.0f, 3600.0f) &&
           r.Vec3(s, at, "standSize", o.standSize) &&
           r.Float(s, at, "bikeHeight", o.bikeHeight, 0.0f, 10.0f) &&
           r.Colour(s, at, "standColor", o.standColor) && r.Vec3(s, at, "floorSize", o.floorSize) &&
           r.Colour(s, at, "floorColor", o.floorColor) &&
           r.Vec3(s, at, "cameraPosition", o.cameraPosition) &&
           r.Vec3(s, at, "portraitCameraPosition", o.portraitCameraPosition) &&
           r.Vec3(s, at, "cameraEuler", o.cameraEuler) &&
           r.Vec3(s, at, "portraitCameraEuler", o.portraitCameraEuler) &&
           r.Float(s, at, "fieldOfView", o.fieldOfView, 1.0f, 179.0f) &&
           r.Float(s, at, "holdWidthBelowAspect", o.holdWidthBelowAspect, 1.0f, 10.0f) &&
           r.Colour(s, at, "skyTop", o.skyTop) && r.Colour(s, at, "skyHorizon", o.skyHorizon) &&
           r.Colour(s, at, "ambient", o.ambient) &&
           r.Vec3(s, at, "keyLightEuler", o.keyLightEuler) &&
           r.Float(s, at, "keyLightIntensity", o.keyLightIntensity, 0.0f, 100.0f) &&
           r.Colour(s, at, "keyLightColor", o.keyLightColor) &&
           r.Vec3(s, at, "spotPosition", o.spotPosition) &&
           r.Float(s, at, "spotIntensity", o.spotIntensity, 0.0f, 100.0f) &&
           r.Float(s, at, "spotRange", o.spotRange, 0.0f, 1000.0f) &&
           r.Colour(s, at, "spotColor", o.spotColor);
}

// Widgets, top-level values and the two nested blocks come from the same document. The pager's
// colours are stored by position, offColor at 0 and onColor at 1, so swapping the indices would
// mark the wrong pages as in view.
bool ReadMenu(JsonReader& r, const Json& doc, MenuSettings& m) {
    const Json* showroom = nullptr;
    const Json* pager = nullptr;
    return m.menu.Read(r, doc, "") && r.Object(doc, "", "showroom", showroom) &&
           ReadShowroom(r, *showroom, m.showroom) && r.Object(doc, "", "pager", pager) &&
           r.Colour(*pager, "/pager", "offColor", m.pagerColors[0]) &&
           r.Colour(*pager, "/pager", "onColor", m.pagerColors[1]) &&
           r.Int(*pager, "/pager", "levelsPerPage", m.levelsPerPage, 1, 10) &&
           r.Float(doc, "", "screenFadeIn", m.screenFadeIn, 0.0f, 10.0f) &&
           KeyBindings::ReadKeys(r, doc, "", "backKeys", m.backKeys);
}

// Reads one required address and tests it at load time, so a bad one stops the load instead of
// turning up when a menu opens it. `out` already holds the refused text when this returns false.
bool Address(JsonReader& r, const Json& doc, const char* key, std::string& out) {
    if (!r.String(doc, "", key, out)) return false;
    if (!engine::Application::IsOpenableUrl(out))
        return r.Fail(JsonReader::Place("", key), "is not an http or https address");
    return true;
}

// Checks run in two stages: all five texts are read first, then the three parts of the store
// address are tested for what RateUsUrl needs.
bool ReadLinks(JsonReader& r, const Json& doc, LinkSettings& l) {
    if (!Address(r, doc, "privacyPolicy", l.privacyPolicy) ||
        !Address(r, doc, "moreGames", l.moreGames) ||
        !Address(r, doc, "storeDetailsPage", l.storeDetailsPage) ||
        !r.String(doc, "", "storeQueryKey", l.storeQueryKey) ||
        !r.String(doc, "", "packageIdentifier", l.packageIdentifier)) {
        return false;
    }
    // RateUsUrl adds its own '?'. A page that already had one would end up with two, and after a
    // '#' the added query would belong to the fragment and not reach the server.
    if (l.storeDetailsPage.find_first_of("?#") != std::string::npos)
        return r.Fail("/storeDetailsPage", "must not carry a query or fragment of its own");
    // Both go into the address as they are: letters, digits, dots and underscores only.
    auto plain = [](const std::string& s) {
        // Compares byte by byte, so accented letters are refused along with '&', '=', '%' and
        // spaces, which would alter the query or need escaping. An empty text has no byte to
        // refuse and gives true.
        for (char c : s) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '.' || c == '_';
            if (!ok) return false;
        }
        return true;
    };
    if (!plain(l.storeQueryKey))
        return r.Fail("/storeQueryKey", "may hold only letters, digits, '.' and '_'");
    if (!plain(l.packageIdentifier))
        return r.Fail("/packageIdentifier", "may hold only letters, digits, '.' and '_'");
    return true;
}

}  // namespace

// With the key "id" and the identifier "a.b" the page's address is followed by "?id=a.b". Nothing
// is escaped here; ReadLinks has limited what the parts may contain.
std::string LinkSettings::RateUsUrl() const {
    return storeDetailsPage + "?" + storeQueryKey + "=" + packageIdentifier;
}

// The files are read in this order and a failure skips the rest, so `error` describes the earliest
// failing file.
bool MenuSettings::Load(const std::filesystem::path& assetsDir, std::string& error) {
    return JsonReader::ReadFile(
               assetsDir, "scenes/startup.json", error,
               [this](JsonReader& r, const Json& doc) { return ReadStartup(r, doc, *this); }) &&
           JsonReader::ReadFile(
               assetsDir, "scenes/menu.json", error,
               [this](JsonReader& r, const Json& doc) { return ReadMenu(r, doc, *this); }) &&
           JsonReader::ReadFile(
               assetsDir, "links.json", error,
               [this](JsonReader& r, const Json& doc) { return ReadLinks(r, doc, links); });
}

}  // namespace game
