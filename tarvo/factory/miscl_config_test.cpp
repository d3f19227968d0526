#include "tarvo/factory/miscl_config_test.h"

#include "platform/trace.h"
#include "tarvo/commands.h"

namespace {

const ClassRegistrar<MisclConfigTest> registrar;

}  // namespace

MisclConfigTest::MisclConfigTest(Device* device) : Persistable(tarvoxml::misclConfigTest, device) {
  Describe("Tarvo Miscelaneous Configuration Test", "Use Set Miscelaneous Configuration to disable Tarvo",
           {.singleThread = true, .destructive = true});
}

void MisclConfigTest::DescribeOptions(XmlObject& element) const {
  element.AddObject(
      ChoiceOption({tarvoxml::enable, "Tarvo", "Enable or Disable Tarvo"}, kelbyxml::Enable,
                   {{kelbyxml::Enable, "Enable", "Enable Tarvo"}, {kelbyxml::Disable, "Disable", "Disable Tarvo"}}));
}

bool MisclConfigTest::DoRun(const XmlObject& run) {
  const SmifReply reply = Send(Processor(), SmifRequest(SMIF_GET_MISC_CONFIG));
  const SmifMiscConfig config = SmifMiscConfig::Decode(reply);
  dbgprintf("Error = %8x Post = %8x Options = %8x\n", reply.Status(), config.postErrors, config.options);
  reply.RequireAccepted();

  // A run without the option disables, whatever default the catalogue shows.
  const bool enable = run.GetAttributeValue(tarvoxml::enable) == kelbyxml::Enable;
  SendAccepted(Processor(), SmifMiscConfig::RequestEnabled(reply, enable));
  dbgprintf(enable ? "Tarvo Enabled \n" : "Tarvo Disabled \n");
  return true;
}
