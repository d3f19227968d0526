/*
 * Tests the prompts that a running test shows to an operator. The test's body is a lambda, the
 * answers are queued beforehand, and prompts reach the callback as events. Some prompts block the
 * body; others run on a thread of their own, and those tests fix the order in which prompt,
 * verdict and shutdown happen.
 */
#include <future>

#include "framework/prompt.h"
#include "tests/framework/scripted.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Prompting : public Scripted {
 protected:
  // Searches from the newest event. At least one prompt must have been sent, as the result is used
  // without a check.
  const XmlObject& LastPrompt() const {
    return *std::find_if(events.rbegin(), events.rend(), [](const auto& e) { return e.GetTag() == "diagPrompt"; });
  }
};

TEST_F(Prompting, TheOperatorIsAskedOnEachTry) {
  // The answer is the index of the chosen option. "0" means No and fails the first try, "1" passes
  // the second. The empty text between them adds no option.
  test->body = [&] { return test->PromptUser("Is it lit?", "No", "", "Yes") == 1; };
  answers = {"0", "1"};
  EXPECT_EQ(RunTest("T", {{"retries", "1"}, {"loop", "-2"}}).verdict, "passed");
  EXPECT_EQ(LastPrompt().GetXmlString(),
            R"(<diagPrompt test="T" device="bench" type="button" width="500" height="200" loop="-2" recordNum="0">)"
            R"x(Is it lit? (try #2)<option caption="No"/><option caption="Yes"/></diagPrompt>)x");
  EXPECT_THAT(EventValues("diagEvent", "description"), Contains("Device - The Test;Is it lit?"));
}

TEST_F(Prompting, OnlyAnInteractiveTestMayAsk) {
  // The angle brackets must come back unchanged.
  test->body = [&] { return test->PromptUserText("Scan the label") == "A<1>"; };
  answers = {"A<1>"};
  EXPECT_EQ(RunTest("T").verdict, "passed");

  // Described without flags, the test is no longer interactive, and the error comes before a
  // prompt is sent.
  test->Describe("", "", {});
  EXPECT_EQ(RunTest("T").verdict, "Invalid Prompt: test is not interactive");
  EXPECT_THAT(Prompts(), IsEmpty());
}

TEST_F(Prompting, SuperLedOptionsAreDecoratedAsFarAsTheTableGoes) {
  // Thirteen options for a table of twelve: the last one gets no hotkey.
  test->body = [&] { return test->PromptUser("Which?", Texts(13, "LED"), "button", "1", "2") == 0; };
  RunTest("T", {{"superLedTest", "1"}});
  EXPECT_EQ(LastPrompt().GetAttributeValue("titleCaption"), "Super LED Test");
  EXPECT_THAT(ValuesOf(LastPrompt(), "option", "hotkey"),
              ElementsAre("k", "h", "c", "f", "t", "z", "v", "p", "l", "r", "w", "m", ""));
  EXPECT_EQ(ValuesOf(LastPrompt(), "option", "image")[1], "HDSCSI.BMP");

  test->plainTitle = true;
  RunTest("T", {{"superLedTest", "1"}});
  EXPECT_EQ(LastPrompt().GetAttributeValue("titleCaption"), "  ");
}

TEST_F(Prompting, ThreadedPromptAnswersWhileTheTestGoesOn) {
  std::string chosen;
  test->body = [&] {
    ConcurrentPrompt* prompt = test->startSuperLEDPrompt();
    // Progress is reported while the prompt may still be open.
    test->SetProgress(1, 2);
    prompt->wait();
    chosen = ::Test::SuperLEDResponseString(prompt);
    return prompt->IsDone();
  };
  // Index 4 names an entry. Both 12, one past the end, and -1 give an empty caption.
  for (const auto& [answer, caption] : {std::pair{"4", "Tape Drive"}, {"12", ""}, {"-1", ""}}) {
    answers = {answer};
    EXPECT_EQ(RunTest("T").verdict, "passed");
    EXPECT_EQ(chosen, caption);
  }

  test->Describe("", "", {});
  EXPECT_EQ(RunTest("T").verdict, "Missing Error Description") << "a prompt that fails is never done";
}

TEST_F(Prompting, ThreadedPromptThatComesAfterTheVerdictLeavesIt) {
  onEvent = [&](const XmlObject& event) {
    // Starts the prompt from the event that carries the verdict, when the result must no longer
    // change.
    if (event.GetAttributeValue("currentState") == "passed") test->startSuperLEDPrompt()->wait();
  };
  EXPECT_EQ(RunTest("T").verdict, "passed");
}

TEST_F(Prompting, ThreadedPromptThatOutlastsItsRunIsAwaited) {
  std::promise<void> asked;
  std::promise<void> runEnded;
  std::atomic<bool> answered = false;
  onEvent = [&](const XmlObject& event) {
    if (event.GetTag() != "diagPrompt") return;
    // Tells the body that the prompt is open. It then stays open until the run has ended.
    asked.set_value();
    runEnded.get_future().wait();
    // Leaves time for Uninitialize to return too early, in which case answered would still be
    // false.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    answered = true;
  };
  test->body = [&] {
    test->startSuperLEDPrompt();
    asked.get_future().wait();
    return true;
  };
  EXPECT_EQ(RunTest("T").verdict, "passed");
  runEnded.set_value();
  Uninitialize(nullptr);
  EXPECT_TRUE(answered);
}

}  // namespace
