/*
 * Reads the recording, ghost and balance settings and works out from them how much room a run's
 * recording needs. The two size methods use the current field values, so they must be called after
 * Load for the file's settings to count.
 */
#include "game/content/GhostSettings.h"

#include <cmath>

#include "engine/core/JsonReader.h"

namespace game {

using engine::JsonReader;
using Json = JsonReader::Json;

// Rounds up so that a part of a frame still gets a place: 20 minutes at 60 frames a second give
// 72000. The limits in Load keep the largest result, 14400000, well inside an int.
int GhostSettings::RecordFrames() const {
    return static_cast<int>(std::ceil(recordMinutes * 60.0f * static_cast<float>(framesPerSecond)));
}

// The extra one is for the sample at the start: 20 minutes at 0.1 seconds are 12000 steps, which
// have 12001 ends.
int GhostSettings::RecordSamples() const {
    return static_cast<int>(std::ceil(recordMinutes * 60.0f / sampleSeconds)) + 1;
}

// Values go straight into the fields, so after a failure those read before the bad entry are
// already replaced.
bool GhostSettings::Load(const std::filesystem::path& assetsDir, std::string& error) {
    return JsonReader::ReadFile(
        assetsDir, "ghost.json", error, [this](JsonReader& r, const Json& doc) {
            const Json* rec = nullptr;
            const Json* ghost = nullptr;
            const Json* balance = nullptr;
            return r.Keys(doc, "", {"recording", "ghost", "balance"}) &&
                   r.Object(doc, "", "recording", rec) &&
                   r.Keys(*rec, "/recording",
                          {"minutes", "framesPerSecond", "inputEvents", "clicks", "screenChanges",
                           "sampleSeconds"}) &&
                   r.Float(*rec, "/recording", "minutes", recordMinutes, 0.1f, 240.0f) &&
                   r.Int(*rec, "/recording", "framesPerSecond", framesPerSecond, 1, 1000) &&
                   r.Int(*rec, "/recording", "inputEvents", inputEvents, 16, 10000000) &&
                   r.Int(*rec, "/recording", "clicks", clicks, 1, 100000) &&
                   r.Int(*rec, "/recording", "screenChanges", screenChanges, 1, 100000) &&
                   r.Float(*rec, "/recording", "sampleSeconds", sampleSeconds, 0.01f, 10.0f) &&
                   r.Object(doc, "", "ghost", ghost) &&
                   r.Keys(*ghost, "/ghost", {"color", "whiten", "hideWithin", "hideBeside"}) &&
                   r.Colour(*ghost, "/ghost", "color", ghostColor) &&
                   r.Float(*ghost, "/ghost", "whiten", whiten, 0.0f, 1.0f) &&
                   r.Float(*ghost, "/ghost", "hideWithin", hideWithin, 0.0f, 100.0f) &&
                   r.Float(*ghost, "/ghost", "hideBeside", hideBeside, 0.0f, 20.0f) &&
                   r.Object(doc, "", "balance", balance) &&
                   r.Keys(*balance, "/balance", {"chartWidth", "chartHeight"}) &&
                   r.Int(*balance, "/balance", "chartWidth", chartWidth, 320, 8192) &&
                   r.Int(*balance, "/balance", "chartHeight", chartHeight, 200, 8192);
        });
}

}  // namespace game
