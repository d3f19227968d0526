#include <set>
#include <tuple>

#include "tests/support/fitting_runs.h"
#include "tests/support/hosted.h"
#include "tests/support/private_screen.h"

using sim::Fault;

namespace {

// The requests that a test can lose, or have refused, and still pass, as long as the hardware answers the later ones.
const std::set<std::pair<std::string, std::string>> kAnswersNotNeeded = {
    {"SerialTest", "smif 02"},               // a look at the firmware; the loopback is judged by its own counters
    {"NoctilLogTest", "ipmi A41"},           // the log's allocation is only traced
    {"SelVerifyTest", "ipmi A23"},           // the sensors' names only adorn the error text
    {"NoctilNicLoopbackTest", "ipmi 3012"},  // the connector check is repeated after a prompt
    {"NoctilNicLoopbackTest", "ipmi 3013"},
};

// The further requests that the hardware can refuse, by their place in the run.
const std::set<std::tuple<std::string, std::string, unsigned>> kRefusalsBorne = {
    {"InitializeTest", "board 03", 2},  // it resets the clearing bit; the log is clear by then
    {"DvcEngineTest", "smif 87", 0},    // a refused start is sent again
    {"FlashEpromTest", "smif 50", 0},   // it means that the second interface is to be asked
    {"FlashEpromTest", "smif 50", 2},   // it closes the interface; the verdict stands by then
    {"LogTest", "smif 0F", 1},          // for a log of up to three events, the index that is sent lies past its end
    {"LogTextTest", "smif 0F", 1},
};

// The tests that pass without a request.
const std::set<std::string> kAskNothing = {
    "InitializeTest",          // the processor's: opening the channel is its whole job
    "Nk100MacRangeCheckTest",  // it judges the address that discovery read
};

class NoFalsePass : public Hosted, public testing::WithParamInterface<const char*> {
 protected:
  NoFalsePass() {
    WriteFittingFiles();
    onEvent = [this](const XmlObject& event) {
      if (event.GetTag() == "diagPrompt") answers = {FittingAnswer(event, *server)};
    };
  }

  // The verdict on a fresh server. It must be the same with a save and a restore between discovery and the run.
  std::string Verdict(const std::string& test, const Options& options, const std::vector<Fault>& faults) {
    Texts verdicts;
    for (const bool restores : {false, true}) {
      Discover(GetParam());
      if (restores) SaveAndRestore();
      server->wire.faults = faults;
      verdicts.push_back(RunTest(test, options).verdict);
    }
    EXPECT_EQ(verdicts[0], verdicts[1]);
    return verdicts[0];
  }

  void SpoilEachRequest(const std::string& test, const Options& options) {
    SCOPED_TRACE(test + " " + testing::PrintToString(options));
    ASSERT_EQ(Verdict(test, options, {}), "passed");
    const Texts requests = Requests();
    EXPECT_TRUE(!requests.empty() || kAskNothing.contains(test));

    for (unsigned n = 0; n < requests.size(); ++n) {
      EXPECT_NE(Verdict(test, options, {{.skip = n}}), "passed") << "silent from request " << n << ", " << requests[n];
      if (kAnswersNotNeeded.contains({test, requests[n]})) continue;
      EXPECT_NE(Verdict(test, options, {{.skip = n, .times = 1}}), "passed") << "lost " << n << ", " << requests[n];
      if (kRefusalsBorne.contains({test, requests[n], n})) continue;
      EXPECT_NE(Verdict(test, options, {{.effect = Fault::refused, .skip = n, .times = 1}}), "passed")
          << "refused " << n << ", " << requests[n];
    }
  }

  PrivateScreen screen;
};

TEST_P(NoFalsePass, EveryOfferedTestPassesOnlyWhileTheHardwareAnswers) {
  const Texts offered = ValuesOf(Discover(GetParam()), "test", "name");
  ASSERT_FALSE(offered.empty());
  for (const std::string& test : offered) {
    if (test == "DvcEngineTest") screen.Start();
    for (const Options& options : FittingOptions(device, test)) SpoilEachRequest(test, options);
  }
}

INSTANTIATE_TEST_SUITE_P(On, NoFalsePass, testing::ValuesIn(kHealthyServers),
                         [](const auto& server) { return std::string(server.param); });

}  // namespace
