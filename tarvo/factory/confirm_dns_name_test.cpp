#include "tarvo/factory/confirm_dns_name_test.h"

#include "platform/trace.h"
#include "tarvo/commands.h"
#include "tarvo/factory/scan.h"
#include "tarvo/factory/serial_number.h"

namespace {

const ClassRegistrar<ConfirmDnsNameTest> registrar;

constexpr std::size_t kMaxScannedLength = 24;

}  // namespace

ConfirmDnsNameTest::ConfirmDnsNameTest(Device* device) : Persistable(tarvoxml::confirmDnsNameTest, device) {
  Describe("Confirm DNS Name Test", "Compare Serial Number to DNS Name", {.interactive = true, .singleThread = true});
}

void ConfirmDnsNameTest::DescribeOptions(XmlObject& element) const {
  element.AddObject(TextOption(kSerialNumberPathOption));
  element.AddObject(SwitchOption(kScanOption));
}

bool ConfirmDnsNameTest::DoRun(const XmlObject& run) {
  const std::string expected = ExpectedName(run);
  dbgprintf("serial number  = %s\n", expected.c_str());
  const std::string dnsName = ReadNetwork(Processor()).dnsName;
  dbgprintf("DNS Name = %s \n", dnsName.c_str());

  if (strncasecmp(expected, dnsName, expected.size()) != 0) {
    throw ZelError(
        Translate("Tarvo DNS Name Incorrect"),
        strprintf(TranslateFormat("Original DNS name is %s and Given input is %s"), dnsName.c_str(), expected.c_str()));
  }
  return true;
}

std::string ConfirmDnsNameTest::ExpectedName(const XmlObject& run) {
  // Unlike the other switches, this one is not on for "true".
  if (run.GetAttributeValue(tarvoxml::scan) == "1") {
    const std::string scanned = ScanDnsName(*this);
    if (scanned.size() > kMaxScannedLength) throw BadParameter();
    return ToUpper(scanned);
  }
  const std::string file = SerialNumberFileName(run);
  dbgprintf("path = %s \n", file.c_str());
  return kProductWord + ReadSerialNumberFile(file);
}
