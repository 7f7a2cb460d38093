// The consent flow on a fake consent service: shown while consent is required
// and again after each dismissal, loaded but not shown where it is not, not
// loaded at all without a form, and ended by any error with an error line.
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/monetisation/GDPRConsent.h"
#include "sdk/consent/FakeConsentService.h"

namespace game {
namespace {

class Consent : public ::testing::Test {
protected:
    engine::CapturingLogSink log;
    engine::Runtime rt;
    sdk::FakeConsentService service;

    GDPRConsent& Flow() {
        GDPRConsent& flow = engine::GameObject::Create("GDPRConsent").AddComponent<GDPRConsent>();
        rt.Tick(0.02);  // first active: the refresh goes out
        return flow;
    }
};

TEST_F(Consent, TheFormComesBackAfterEachDismissalWhileConsentIsRequired) {
    service.nextStatus = sdk::ConsentStatus::Required;
    Flow();
    ASSERT_EQ(service.refreshes.size(), 1u);
    EXPECT_EQ(service.refreshes[0].debugGeography, sdk::ConsentRequest::Geography::Disabled)
        << "debug settings go out only when the settings ask";
    service.AnswerRefresh();
    EXPECT_EQ(service.loads, 1);
    EXPECT_TRUE(log.Contains("Consent Loaded"));
    service.AnswerLoad();
    EXPECT_EQ(service.shows, 1);
    EXPECT_TRUE(log.Contains("Consent is Shown"));
    service.Dismiss();  // still required: loaded and shown again
    service.AnswerLoad();
    EXPECT_EQ(service.shows, 2);
    service.nextStatus = sdk::ConsentStatus::Obtained;
    service.Dismiss();
    service.AnswerLoad();
    EXPECT_EQ(service.shows, 2) << "answered: the flow ends";
}

TEST_F(Consent, OutsideTheRegionTheFormIsLoadedButNotShownAndWithoutOneNothingIsLoaded) {
    service.nextStatus = sdk::ConsentStatus::NotRequired;
    Flow();
    service.AnswerRefresh();
    service.AnswerLoad();
    EXPECT_EQ(service.shows, 0);
    EXPECT_EQ(log.Count("Consent Loaded"), 1);

    log.Clear();
    service.formAvailable = false;
    Flow();
    service.AnswerRefresh();
    EXPECT_EQ(service.loads, 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Consent, AnErrorEndsTheFlowWithAnErrorLine) {
    service.nextStatus = sdk::ConsentStatus::Required;
    const sdk::ConsentError error{sdk::ConsentError::Code::NetworkError, "no network"};
    Flow();
    service.AnswerRefresh(&error);
    EXPECT_EQ(service.loads, 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    Flow();
    service.AnswerRefresh();
    service.AnswerLoad(&error);
    EXPECT_EQ(service.shows, 0);
}

}  // namespace
}  // namespace game
