/*
 * Holds the library to fixed lists and counts: the catalogue's devices and tests in their order,
 * the tests that the healthy servers offer between them, and the registered persistent classes. A
 * test or class that is added or dropped needs its number changed here too.
 */
#include <set>

#include "platform/persistence/persistent.h"
#include "tests/support/fitting_runs.h"
#include "tests/support/hosted.h"

using testing::ElementsAre;

namespace {

using Completeness = Hosted;

// Hosts keep test plans by these names, and show the tests in this order.
TEST_F(Completeness, TheCatalogueListsEveryTestInItsPlace) {
  Start("video");
  const XmlObject catalogue = Send("<catalog/>");
  ASSERT_THAT(ValuesOf(catalogue, "device", "name"), ElementsAre("tarvoDevice", "Kelby", "NoctilDevice"));
  // The index follows the order of devices asserted above: 0 has 27 tests, 1 has 9 and 2 has 8.
  const auto testsOf = [&](std::size_t index) { return ValuesOf(catalogue.GetObjects()[index], "test", "name"); };

  EXPECT_THAT(
      testsOf(0),
      ElementsAre("InitializeTest", "LogTest", "LogClearTest", "ConfirmDnsNameTest", "ConfirmPasswordTest", "DiagTest",
                  "TarvoVerifyLoginTest", "NicMacAddressTest", "ReadPasswordTest", "ReadSerialNumberTest",
                  "SecurityJumperTest", "WriteSerialNumberTest", "EraseNvramTest", "ConfirmLoginTest",
                  "MisclConfigTest", "WritePasswordTest", "VerifySerialNumberTest", "VerifyPasswordTest", "LogTextTest",
                  "FirmwareTest", "LoopBackTest", "FlashEpromTest", "SerialTest", "ClearTarvoIpAddressTest",
                  "VerifyTarvoTagPasswordTest", "DvcEngineTest", "BISTTest"));
  EXPECT_THAT(testsOf(1), ElementsAre("FirmwareTest", "InitializeTest", "KeyboardTest", "LogTest", "MouseTest",
                                      "NICTest", "PowerTest", "ResetTest", "SelfTest"));
  EXPECT_THAT(testsOf(2), ElementsAre("NoctilClearLogTest", "NoctilLogTest", "SelVerifyTest", "FirmwareTest",
                                      "NoctilNicLoopbackTest", "Nk100MacRangeCheckTest", "Nk100RemoteLoginTest",
                                      "NK100SSLKeyVerifyTest"));

  Texts destructive;
  for (const XmlObject* test : catalogue.FindMatchingObjects("test", "@destructive='1'")) {
    destructive.push_back(test->GetAttributeValue("name"));
  }
  EXPECT_THAT(destructive, ElementsAre("LogClearTest", "WriteSerialNumberTest", "EraseNvramTest", "MisclConfigTest",
                                       "WritePasswordTest", "ClearTarvoIpAddressTest"));

  // The setting changes on the running server, without another Start, and the next catalogue must
  // already follow it: 43 tests instead of 44, with one fewer for the first device.
  server->settings->factory = false;
  EXPECT_EQ(ValuesOf(Send("<catalog/>"), "test", "name").size(), 26 + 9 + 8);
}

TEST_F(Completeness, TheHealthyServersOfferAllTestsButTheCardsRemoteLogin) {
  // The device is part of the key because names such as FirmwareTest occur under several devices
  // and would otherwise count once.
  std::set<std::string> offered;
  for (const char* name : kHealthyServers) {
    for (const std::string& test : ValuesOf(Discover(name), "test", "name")) offered.insert(device + " " + test);
  }
  // The catalogue has 27 + 9 + 8 = 44 pairs of device and test.
  EXPECT_EQ(offered.size(), 44 - 1);
}

TEST_F(Completeness, EveryRegisteredClassIsCreatedAndCopiedUnderItsName) {
  const Texts names = PersistentClassRegistry::ClassNames();
  EXPECT_EQ(names.size(), 58 + 2) << "the library's own classes, and the platform's two controllers";
  for (const std::string& name : names) {
    // The name is asked of the copy, so this one comparison fails when either Create or CreateCopy
    // yields an object of another class.
    EXPECT_EQ(PersistentClassRegistry::Create(name)->CreateCopy()->GetRealClassName(), name);
  }
}

}  // namespace
