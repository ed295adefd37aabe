/*
 * Checks the event uploader without a network: a scripted web service records what is sent and
 * answers only when told. One test follows a batch from Send, through the encoded form body, to
 * the callback that runs from Update. The other builds finished requests by hand and asks
 * OutcomeOf how each is classed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/ScriptedWebService.h"
#include "platform/WebEventUpload.h"
#include "platform/WebRequest.h"
#include "support/TestEngine.h"

namespace {

using platform::EventUpload;
using platform::WebEventUpload;
using platform::WebRequest;

TEST(WebEventUploadTest, ABatchIsPostedAsTheEventsFieldAndItsAnswerComesBackOnce) {
    testing_support::TestEngine t;
    t.engine.GetLog().SetSink(nullptr);
    t.engine.GetSettings().Set("WebServiceBaseUrl", "http://127.0.0.1:9"); // the closing "/" is added
    platform::ScriptedWebService web;
    platform::WebService::Install(t.engine, &web);
    WebEventUpload upload(t.engine);
    std::vector<EventUpload::Outcome> answers;
    upload.Send("{\"a\":1}\n", [&](EventUpload::Outcome o) { answers.push_back(o); });
    ASSERT_EQ(web.Sent().size(), 1u);
    EXPECT_EQ(web.Sent()[0]->Url(), "http://127.0.0.1:9/pendori/Events.php");
    EXPECT_EQ(web.Sent()[0]->Body(), "events=%7B%22a%22%3A1%7D%0A");
    upload.Update();
    EXPECT_TRUE(answers.empty()) << "no answer yet";
    web.AnswerNext("stored 1 duplicates 0 refused 0");
    upload.Update();
    // A second Update after the answer would push another entry if the finished request were still
    // held.
    upload.Update();
    EXPECT_EQ(answers, std::vector<EventUpload::Outcome>{EventUpload::Outcome::Stored});
    // The scripted service is destroyed before the engine, being declared after it, so it is
    // uninstalled first.
    platform::WebService::Install(t.engine, nullptr);
}

TEST(WebEventUploadTest, OnlyARefusalForGoodMakesABatchBeSkipped) {
    struct Case {
        bool ok;
        long status;
        EventUpload::Outcome outcome;
    };
    // A 400 or 413 refuses the batch itself; 429, 503 and status 0 count as Failed, not as a
    // refusal.
    const Case cases[] = {
        {true, 200, EventUpload::Outcome::Stored},   {false, 400, EventUpload::Outcome::Refused},
        {false, 413, EventUpload::Outcome::Refused}, {false, 429, EventUpload::Outcome::Failed},
        {false, 503, EventUpload::Outcome::Failed},  {false, 0, EventUpload::Outcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        WebRequest r(WebRequest::Method::Post, "u", "b");
        if (c.ok) {
            r.Succeed(c.status, "stored 1 duplicates 0 refused 0");
        } else {
            r.Fail("answer " + std::to_string(c.status), c.status);
        }
        EXPECT_EQ(WebEventUpload::OutcomeOf(r), c.outcome);
    }
}

} // namespace
