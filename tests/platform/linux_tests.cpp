#include <cstdlib>

#include "platform/dvm.h"
#include "platform/errors.h"
#include "platform/linux/linux_pci.h"
#include "platform/linux/linux_processor.h"
#include "tests/support/hosted.h"

namespace {

using Linux = Hosted;

TEST_F(Linux, PciFunctionsComeFromSysfs) {
  std::filesystem::create_directories("devices/0000:1a:04.2");
  std::filesystem::create_directories("devices/0000:1b:00.0");  // going away: it has no files
  const std::pair<const char*, std::string> files[] = {{"vendor", "0x0e11\n"},
                                                       {"device", "0xb204\n"},
                                                       {"subsystem_vendor", "0x103c\n"},
                                                       {"subsystem_device", "0x3305\n"},
                                                       {"config", "0123456789ab\x10\x40\x80\x85"}};
  for (const auto& [name, content] : files) WriteFile(std::string("devices/0000:1a:04.2/") + name, content);

  LinuxPci pci("devices");
  const std::vector<PciFunction> functions = pci.ListFunctions();
  ASSERT_EQ(functions.size(), 1);
  EXPECT_EQ(functions[0].location, (PciLocation{0x1A, 4, 2}));
  EXPECT_EQ(functions[0].identity, (PciIdentity{0x0E11, 0xB204, 0x103C, 0x3305}));
  EXPECT_EQ(pci.ReadConfig({0x1A, 4, 2}, 3), 0x85804010);
  EXPECT_EQ(pci.ReadConfig({0x1A, 4, 2}, 4), std::nullopt);
  EXPECT_EQ(pci.ReadConfig({0, 0, 0}, 3), std::nullopt);
  EXPECT_TRUE(LinuxPci("no-bus").ListFunctions().empty());
}

TEST_F(Linux, PacketsGoThroughTheChannelLibraryAndNothingElseIsPretended) {
  Start("tarvo2");
  LinuxProcessor processor;
  std::unique_ptr<ProcessorChannel> channel;
  ASSERT_EQ(processor.Open(channel), 0);
  EXPECT_EQ(server->wire.Count(), 0);

  const sim::Bytes request = {8, 0, 0, 0, 2, 0, 0, 0};
  sim::Bytes reply(4096);
  EXPECT_EQ(channel->Exchange(request, reply), 100);
  EXPECT_EQ(sim::Get(reply, 16, 2), 0x0152);
  server->processor.receiveStatus = 7;
  EXPECT_EQ(channel->Exchange(request, reply), 0);
  server->processor.receiveStatus = 0;
  server->wire.faults = {{"smif"}};
  EXPECT_EQ(channel->Exchange(request, reply), 0);
  channel.reset();
  EXPECT_EQ(server->processor.openChannels, 0);

  server->processor.channelStatus = 9;
  EXPECT_EQ(processor.Open(channel), 9);
  EXPECT_THROW(processor.Loopback(1, 0), ZelError);
  EXPECT_THROW(processor.WriteI2c({2, 0xA0, 0}, 0), ZelError);
}

TEST_F(Linux, TheSettingsFileIsReadAndABadOneIsAnError) {
  Start();
  server.reset();
  setenv("ZEL_PLATFORM_FILE", "platform.xml", 1);
  EXPECT_EQ(Send("<id/>").GetAttributeValue("key"), "Bad platform settings file");
  WriteFile("platform.xml", "<platform factory='yes'/>");
  EXPECT_EQ(Send("<id/>").GetContent(), "platform.xml: factory must be 0 or 1");

  WriteFile("platform.xml", "<platform factory='1' diagnosticsMedium='1'><scanChain id='7'/></platform>");
  EXPECT_TRUE(dvmIsDiagsCD());
  EXPECT_EQ(ValuesOf(Send("<id/>"), "scanChain", "id"), Texts{"7"});
  unsetenv("ZEL_PLATFORM_FILE");
}

}  // namespace
