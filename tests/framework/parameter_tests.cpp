/*
 * Checks how parameters turn text into values: arithmetic for numbers, fixed choices for switches
 * and lists. The helper Taken sets a text and returns either the resulting value or the reason for
 * the refusal, so accepted and refused input can be compared in the same way. The later tests
 * cover declaring and copying parameters and a refusal within a real test run.
 */
#include "framework/failures.h"
#include "framework/numeric_parameter.h"
#include "tarvo/tests/serial_test.h"
#include "tests/support/hosted.h"

using testing::StartsWith;

namespace {

// The value that the text gives, or the reason why it is refused.
template <class Kind>
std::string Taken(Kind& parameter, const std::string& text) {
  try {
    parameter.SetValue(text);
    return (std::ostringstream() << parameter.GetValue()).str();
  } catch (const FrontendError& error) {
    // Refusals share one caption, and the reason is in the content of the error.
    EXPECT_EQ(error.GetCaption(), kOutOfRange);
    return error.ToXml().GetContent();
  }
}

TEST(Parameters, ExpressionsAreEvaluated) {
  NumericParameter<int> number;
  // The numbers are the default, the minimum and the maximum. Empty text gives the default 7, and
  // MAX/2-MIN is 1000000000 + 100.
  number.Set("n", "", "", 7, -100, 2'000'000'000);
  const std::pair<const char*, int> cases[] = {
      {"", 7},          {"0", 0},     {"10-2-3", 5},   {"10-2+3", 11},    {"2 * 3 + 4 * 5", 26},
      {"20-2*3-4", 10}, {"8/2/2", 2}, {"-7/2", -3},    {"2*(3+4)*5", 70}, {"((1+2))*(4-(1+1))", 6},
      {"0x1F", 31},     {"2K", 2048}, {"1M", 1 << 20}, {"1G", 1 << 30},   {"MAX/2-MIN", 1'000'000'100},
      {"12abc", 12},    {"abc+5", 5}, {"(5))", 5},     {"1+2)", 3},       {"\t5", 5},
      {"5-(-3)", 8},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(Taken(number, text), ToText(value)) << text;
}

TEST(Parameters, BadExpressionsAreRefused) {
  NumericParameter<int> number;
  // Zero lies within the range, yet it is accepted as the plain text "0" and not as the result of
  // "5-5" or "00".
  number.Set("n", "", "", 0, 0, 1024);
  // Several of these would wrap into the range in 32 bits: 4294967305 is 2^32 + 9 and would become
  // 9. The negative quotient comes to 2^31, one more than an int can hold.
  for (const std::string text : {"00", "5-5", "abc", "0X1F", "-1", "1025", "4G+9", "4294967305", "0x100000009",
                                 "65536*65536+9", "1G+1G+1G+1G+9", "(0-1G-1G)/(0-1)", "(8G)+9"}) {
    EXPECT_EQ(Taken(number, text), "You entered " + text + ", please enter a value between 0 and 1024");
  }
  EXPECT_EQ(Taken(number, "4/(2-2)"), "Please don't divide by zero.");
  // The deep nesting must be refused in the ordinary way and not exhaust the stack.
  for (const std::string& text :
       Texts{"(1+2", "(", "100+2*-3", "5--3", "(5 + +3)", std::string(50000, '(') + "1" + std::string(50000, ')')}) {
    EXPECT_EQ(Taken(number, text), "Malformed expression, Check your parenthesis.");
  }

  // Equal limits mean that there is no range, so 123456 is taken although both limits are 8.
  number.Set("n", "", "", 0, 8, 8);
  EXPECT_EQ(Taken(number, "123456"), "123456");
  EXPECT_EQ(Taken(number, ""), "0");
}

TEST(Parameters, SwitchesAndChoicesTakeOnlyTheirOwnValues) {
  BooleanParameter on("on", "", "", true);
  EXPECT_EQ(Taken(on, ""), "1");
  EXPECT_EQ(Taken(on, "0"), "0");
  EXPECT_EQ(Taken(on, "true"), "You entered true, please enter either true(1) or false(0).\n");

  EnumerationParameter mode("mode", "", "", "Unlisted");
  mode.AddOption("Fast", "", "");
  EXPECT_EQ(Taken(mode, "Fast"), "Fast");
  // The default is returned for empty text even though it is not among the options.
  EXPECT_EQ(Taken(mode, ""), "Unlisted");
  EXPECT_EQ(Taken(mode, "fast"), "You entered 'fast', please enter a value from the list instead.\n");
}

TEST(Parameters, DeclaringAgainAddsNothingAndACopyHasItsOwn) {
  auto original = std::make_unique<SerialTest>(nullptr);
  original->SetParameters();
  const std::string once = original->GetXmlString();
  original->SetParameters();
  EXPECT_EQ(original->GetXmlString(), once);

  const std::unique_ptr<SerialTest> copy = Clone(*original);
  // The original is destroyed first, so a copy that shared its parameters would be using freed
  // ones.
  original.reset();
  copy->SetParameters();
  EXPECT_EQ(copy->GetXmlString(), once);
}

using ParameterRuns = Hosted;

TEST_F(ParameterRuns, ARefusedValueFailsBeforeAnythingIsSent) {
  Discover("tarvo2");
  // 2K is 2048, which is over the limit for packets. The refusal must come before the first
  // request.
  const Outcome outcome = RunTest("SerialTest", {{"numberofpackets", "2K"}});
  EXPECT_EQ(outcome.verdict, kOutOfRange);
  EXPECT_THAT(outcome.detail, StartsWith("You entered 2K"));
  EXPECT_EQ(ValuesOf(outcome.result, "error", "errorCode"), Texts{"frontEnd.frontEnd"});
  EXPECT_EQ(Requests(), Texts{});
}

}  // namespace
