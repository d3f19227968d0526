#include "tarvo/factory/confirm_login_test.h"

#include "framework/common/login_wait.h"
#include "platform/trace.h"
#include "tarvo/commands.h"

namespace {

const ClassRegistrar<ConfirmLoginTest> registrar;

}  // namespace

ConfirmLoginTest::ConfirmLoginTest(Device* device) : Persistable(tarvoxml::confirmLoginTest, device) {
  Describe("Tarvo Confirm Login Test", "Confirm a user is logged into Tarvo",
           {.interactive = true, .singleThread = true});
}

void ConfirmLoginTest::DescribeOptions(XmlObject& element) const { element.AddObject(LoginOption()); }

bool ConfirmLoginTest::DoRun(const XmlObject& run) {
  const bool wantsLogin = WantsLogin(run);
  const SmifReply reply = Send(Processor(), SmifRequest(SMIF_GET_STATUS));
  dbgprintf("Error = %8x\n", reply.Status());
  reply.RequireAccepted();
  if (SmifStatus::Decode(reply).remoteUserLoggedIn == wantsLogin) return true;

  PromptUser(
      Translate(wantsLogin ? "Log into Tarvo Remote Server - Open Tarvo Remote Console Screen - then press OK"
                           : "Exit Tarvo Remote Console Screen - Log out of Tarvo Remote Server - then press OK"),
      Translate("OK"));
  if (WaitAndCheckLogin(*this, [&] { return ReadStatus(Processor()).remoteUserLoggedIn; }) != wantsLogin) {
    throw ZelError(wantsLogin ? "No remote user is logged into Tarvo" : "A remote user is logged into Tarvo");
  }
  return true;
}
