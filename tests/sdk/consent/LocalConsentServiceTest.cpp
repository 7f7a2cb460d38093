// The local consent service: the region decides whether consent is required,
// a debug region counts only on a listed test device, the form's answer is
// kept across launches (closing the form without one leaves consent required),
// and a refresh or load fails offline.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UISystem.h"
#include "sdk/consent/LocalConsentService.h"

namespace sdk {
namespace {

using Region = LocalConsentConfig::Region;
using Geography = ConsentRequest::Geography;
// Config gives this identifier to the service, and a request that lists the same text makes the
// device a test device.
constexpr const char* kDevice = "0123456789ABCDEF0123456789ABCDEF";

// The services built within a test share one state file, which is how a second launch is played.
// Callbacks arrive while the runtime runs, so the helpers below turn a request into a plain return
// value by running it until the callback has come.
class LocalConsent : public ::testing::Test {
protected:
    engine::Runtime rt;
    engine::InputSystem input;
    engine::UISystem ui;
    std::filesystem::path state =
        std::filesystem::temp_directory_path() / "lanesplit-consent-test.txt";

    // A run that was cut short never reached TearDown, so a leftover answer is removed before the
    // test as well.
    void SetUp() override { std::filesystem::remove(state); }
    void TearDown() override {
        std::filesystem::remove(state);
        // The override is static and would otherwise outlast the test, leaving later tests
        // offline.
        engine::Application::ClearReachabilityOverride();
    }
    LocalConsentConfig Config(Region region) {
        LocalConsentConfig c;
        c.region = region;
        c.deviceHashedId = kDevice;
        c.stateFile = state;
        return c;
    }
    /// Refreshes and returns the error's message ("" for none).
    std::string Refresh(LocalConsentService& s, ConsentRequest request = {}) {
        bool done = false;
        std::string message;
        // The error pointer is null on success. The message is copied inside the callback, so
        // nothing keeps the pointer afterwards.
        s.Refresh(request, [&](const ConsentError* e) {
            done = true;
            if (e) message = e->message;
        });
        // The limit of 120 stops a callback that never comes from hanging the test; the check on
        // done then reports it.
        rt.RunUntil([&] { return done; }, 120);
        EXPECT_TRUE(done);
        return message;
    }
    // The form comes back null both when the load fails and when no callback arrives within the
    // limit. The error itself is dropped, so a caller can test only whether there is a form.
    std::shared_ptr<ConsentForm> Load(LocalConsentService& s) {
        std::shared_ptr<ConsentForm> form;
        bool done = false;
        s.LoadForm([&](std::shared_ptr<ConsentForm> f, const ConsentError*) {
            form = std::move(f);
            done = true;
        });
        rt.RunUntil([&] { return done; }, 120);
        return form;
    }
};

TEST_F(LocalConsent, TheRegionDecidesAndADebugRegionCountsOnlyOnAListedDevice) {
    struct Case {
        const char* name;
        Region region;
        Geography debug;
        bool listed;
        ConsentStatus status;
    };
    // The last three rows show the rule for overrides. A debug area on an unlisted device leaves
    // the real region, Elsewhere, in force and gives NotRequired; listing the device turns the
    // same request into Required.
    const Case cases[] = {
        {"in the area", Region::EuropeanEconomicArea, Geography::Disabled, false,
         ConsentStatus::Required},
        {"elsewhere", Region::Elsewhere, Geography::Disabled, false, ConsentStatus::NotRequired},
        {"debug area, listed", Region::Elsewhere, Geography::EuropeanEconomicArea, true,
         ConsentStatus::Required},
        {"debug area, not listed", Region::Elsewhere, Geography::EuropeanEconomicArea, false,
         ConsentStatus::NotRequired},
        {"debug elsewhere, listed", Region::EuropeanEconomicArea, Geography::Elsewhere, true,
         ConsentStatus::NotRequired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the state file, but no form is answered here, so no row can inherit an
        // answer from the one before.
        LocalConsentService s(Config(c.region));
        EXPECT_EQ(s.status(), ConsentStatus::Unknown);
        ConsentRequest request;
        request.debugGeography = c.debug;
        if (c.listed) request.testDeviceHashedIds = {kDevice};
        EXPECT_EQ(Refresh(s, request), "");
        EXPECT_EQ(s.status(), c.status);
        // A form is available even where consent is not required.
        EXPECT_TRUE(s.FormAvailable());
    }
}

TEST_F(LocalConsent, ClosingTheFormLeavesConsentRequiredAndAnAnswerLastsAcrossLaunches) {
    {
        LocalConsentService s(Config(Region::EuropeanEconomicArea));
        Refresh(s);
        std::shared_ptr<ConsentForm> form = Load(s);
        ASSERT_TRUE(form);
        // The tally tells the outcomes apart: a normal dismissal adds 1 and one with an error adds
        // 100. It goes from 0 to 1 for the close, to 101 for the refused second showing, and to
        // 102 for the answer.
        int dismissed = 0;
        form->Show([&](const ConsentError* e) { dismissed += e ? 100 : 1; });
        EXPECT_TRUE(s.formShowing());
        ASSERT_TRUE(ui.ClickPath("ConsentForm/Close"));
        rt.RunFrames(2);
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(s.status(), ConsentStatus::Required);

        form->Show([&](const ConsentError* e) { dismissed += e ? 100 : 1; });
        rt.RunFrames(2);
        EXPECT_EQ(dismissed, 101) << "a form shows once";

        // The first form is used up after one showing, so a fresh one has to be loaded before the
        // player can answer.
        std::shared_ptr<ConsentForm> again = Load(s);
        again->Show([&](const ConsentError*) { ++dismissed; });
        rt.RunFrames(2);
        ASSERT_TRUE(ui.ClickPath("ConsentForm/DoNotConsent"));
        rt.RunFrames(2);
        EXPECT_EQ(dismissed, 102);
        EXPECT_EQ(s.status(), ConsentStatus::Obtained) << "either answer is an answer";
        // Obtained says that the player has answered, not what the answer was; that has to be read
        // from answer().
        EXPECT_EQ(s.answer(), false);
    }
    // The first service was destroyed at the end of the block, so this one can know the refusal
    // only from the state file. It still needs a refresh, because a new service starts at Unknown.
    LocalConsentService next(Config(Region::EuropeanEconomicArea));
    Refresh(next);
    EXPECT_EQ(next.status(), ConsentStatus::Obtained);
    EXPECT_EQ(next.answer(), false);
}

TEST_F(LocalConsent, OfflineOrWithoutAFormTheAnswersAreErrors) {
    LocalConsentConfig c = Config(Region::EuropeanEconomicArea);
    c.formConfigured = false;
    LocalConsentService s(c);
    Refresh(s);
    EXPECT_FALSE(s.FormAvailable());
    EXPECT_FALSE(Load(s));
    // The network is cut only now, so the missing form above is due to the configuration and not
    // to being offline.
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Refresh(s), "The internet cannot be reached.");
}

}  // namespace
}  // namespace sdk
