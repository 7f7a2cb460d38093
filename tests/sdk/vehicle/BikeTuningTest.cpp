/*
 * Checks that the tuning reader accepts the shipped bike file and reports bad text precisely. Load
 * is tried on the real asset, Parse on short inline strings under the made-up name bike.json. Both
 * return something testable as a boolean and write the reason for a failure into the error string.
 */
#include <gtest/gtest.h>

#include "sdk/vehicle/BikeTuning.h"

using sdk::BikeTuning;

TEST(BikeTuning, TheShippedTuningLoads) {
    std::string error;
    const auto t = BikeTuning::Load(LANESPLIT_ASSETS_DIR "/vehicle/bike_physics.json", error);
    ASSERT_TRUE(t) << error;
    EXPECT_GT(t->mass, 0.0f);
    EXPECT_EQ(t->settings.cameraSwitchKey, engine::KeyCode::V);
    EXPECT_FLOAT_EQ(t->AccelerationAt(0.0f), t->accelerationCurve.front().second);
    // Acceleration must reach zero at full speed fraction and stay there beyond it.
    EXPECT_FLOAT_EQ(t->AccelerationAt(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(t->AccelerationAt(1.5f), 0.0f);
}

TEST(BikeTuning, MalformedFilesNameTheFileThePlaceAndTheFault) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Positions count from 1 for columns and 0 for list entries: column 23 is the brace after the
    // trailing comma, and accelerationCurve/1 is the second point, which repeats fraction 0.
    const Case cases[] = {
        {"{\"body\": {\"mass\": 200,}}", "bike.json: line 1, column 23: not valid JSON"},
        {"{\"body\": {\"mass\": \"heavy\"}}",
         "bike.json: /body/mass: expected a number, found a text"},
        {"{\"steering\": {\"yawLimt\": 5}}",
         "bike.json: /steering/yawLimt: unknown key \"yawLimt\""},
        {"{\"steering\": {\"yawLimit\": 120}}",
         "bike.json: /steering/yawLimit: 120 is outside 0 .. 90"},
        {"{\"engine\": {\"accelerationCurve\": [[0, 5], [0, 3]]}}",
         "bike.json: /engine/accelerationCurve/1: speed fractions must rise"},
        {"{\"settings\": {\"mobileController\": 7}}",
         "bike.json: /settings/mobileController: 7 is outside 0 .. 3"},
        {"{\"settings\": {\"cameraSwitchKey\": \"Hyper\"}}",
         "bike.json: /settings/cameraSwitchKey: unknown key \"Hyper\""},
        {"[1, 2]", "bike.json: /: expected an object, found a list"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BikeTuning::Parse(c.text, "bike.json", error)) << c.text;
        // A substring match, so the message may hold more text around it.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    const auto partial =
        BikeTuning::Parse("{\"brakes\": {\"decelerationMax\": 20}}", "bike.json", error);
    ASSERT_TRUE(partial) << error;
    EXPECT_FLOAT_EQ(partial->brakeDecelerationMax, 20.0f);
    // A key left out keeps its default.
    EXPECT_FLOAT_EQ(partial->brakeDecelerationMin, BikeTuning{}.brakeDecelerationMin);
}
