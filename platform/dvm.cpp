/*
 * Answers questions about the server, mostly by asking the current backend at each call: settings
 * and product name from its facts, functions from its PCI access, a channel from its IPMI access.
 * The firmware revision comes from the processor itself, through a controller made for that one
 * call. The controller registry and the CPU mask are built at first use and then shared for the
 * life of the process.
 */
#include "platform/dvm.h"

#include <sched.h>

#include <cerrno>

#include "platform/backend.h"
#include "platform/errors.h"
#include "platform/ipmi/ipmi_sensors.h"
#include "platform/processor/pellam_controller.h"
#include "platform/processor/smif.h"

namespace {

std::shared_ptr<const Settings> GetSettings() { return CurrentBackend().GetFacts().GetSettings(); }

XmlObject Describe(const PciFunction& function) {
  XmlObject entry = XmlObject::Element(xmldef::structure, {{xmldef::name, "pciDevice"}});
  // The four IDs are padded to four hex digits: vendor 0xE11 reads 0e11.
  entry.AddProperty("vendorId", "Vendor ID", strprintf("%04x", function.identity.vendor));
  entry.AddProperty("deviceId", "Device ID", strprintf("%04x", function.identity.device));
  entry.AddProperty("subVendorId", "Subsystem Vendor ID", strprintf("%04x", function.identity.subVendor));
  entry.AddProperty("subsystemId", "Subsystem ID", strprintf("%04x", function.identity.subDevice));
  entry.AddProperty(smbdef::bus, "Bus", ToText(function.location.bus));
  entry.AddProperty(xmldef::device, "Device", ToText(function.location.device));
  entry.AddProperty(smbdef::function, "Function", ToText(function.location.function));
  return entry;
}

// The kernel takes a mask no narrower than its own, and tells its width only by refusing.
CpuMask EveryCpu() {
  CpuMask mask(1);
  // With 64-bit words, a kernel that needs 200 bits refuses one word and two, then takes four. A
  // failure other than EINVAL ends the growth too, so the loop cannot go on for ever.
  const auto isTooNarrow = [&] {
    return sched_getaffinity(0, mask.size() * sizeof mask[0], reinterpret_cast<cpu_set_t*>(mask.data())) != 0 &&
           errno == EINVAL;
  };
  while (isTooNarrow()) mask.resize(mask.size() * 2);
  // The kernel leaves out the CPUs that are offline or outside the process's cpuset.
  std::ranges::fill(mask, ~0UL);
  return mask;
}

}  // namespace

bool dvmIsFactory() { return GetSettings()->factory; }

bool dvmIsDiagsCD() { return GetSettings()->diagnosticsMedium; }

bool dvmIsMarlow() { return GetSettings()->marlow; }

std::string dvmGetProductName() { return CurrentBackend().GetFacts().GetProductName(); }

std::string dvmGetScanChainSwitchData() { return GetSettings()->scanChain.GetXmlString(); }

std::string dvmGetUnprobedDeviceInfo() { return GetSettings()->sysconf.GetXmlString(); }

// The entries share one name; FindDefaultController tells them apart by the controller attribute.
std::string dvmGetDefaultDeviceInfo() {
  return "<sysconf>"
         "<APPARATUS type='Tarvo' name='tarvo' controller='tarvo' bus='0' device='0'/>"
         "<APPARATUS type='Tarvo2' name='tarvo' controller='tarvo2' bus='0' device='0'/>"
         "<APPARATUS type='Tarvo3' name='tarvo' controller='tarvo3' bus='0' device='0'/>"
         "</sysconf>";
}

// Callers share this static object and must not delete it.
ControllerORB* dvmGetControllerORB() {
  static ControllerORB registry;
  return &registry;
}

std::string dvmGetSysConfXml() { return dvmGetUnprobedDeviceInfo(); }

std::string dvmGetPCISummary() {
  XmlObject functions = XmlObject::Element(xmldef::structure, {{xmldef::name, "pciSummary"}});
  for (const PciFunction& function : CurrentBackend().GetPci().ListFunctions()) functions.AddObject(Describe(function));
  XmlObject summary = XmlObject::Element("summary");
  summary.AddObject(std::move(functions));
  return summary.GetXmlString();
}

std::uint32_t dvmGetPciConfigDWORD(std::uint8_t bus, std::uint8_t device, std::uint8_t function, std::uint8_t index) {
  const std::optional<std::uint32_t> dword = CurrentBackend().GetPci().ReadConfig({bus, device, function}, index);
  if (!dword) {
    // Bus 3, device 4, function 0 reads 03:04.0.
    throw CommunicationError(
        strprintf("The configuration of PCI function %02x:%02x.%x cannot be read", bus, device, function));
  }
  return *dword;
}

bool dvmGetPCIDeviceName(std::string& name, std::uint16_t vendor, std::uint16_t device, std::uint16_t subVendor,
                         std::uint16_t subDevice) {
  // This pointer keeps the settings alive while `found` points into them.
  const std::shared_ptr<const Settings> settings = GetSettings();
  const auto found = std::ranges::find(settings->pciNames, PciIdentity{vendor, device, subVendor, subDevice},
                                       &Settings::PciName::identity);
  // The caller's `name` is left as it was.
  if (found == settings->pciNames.end()) return false;
  name = found->name;
  return true;
}

// Vendor and device alone do not settle the generation: 0E11:B203 is 1 with subsystem 103C:3304
// but 2 with 103C:3305. The table runs from old to new and its first match wins, so a server with
// several processors reports the lowest generation.
unsigned dvmPellamHWVersion() {
  constexpr std::pair<PciIdentity, unsigned> kGenerations[] = {
      {{0x0E11, 0xB203, 0x0E11, 0xB206}, 1}, {{0x0E11, 0xB203, 0x103C, 0x3304}, 1},
      {{0x0E11, 0xB203, 0x103C, 0x3305}, 2}, {{0x103C, 0x3306, 0x103C, 0x3309}, 3},
      {{0x103C, 0x3306, 0x103C, 0x330E}, 3},
  };
  const std::vector<PciFunction> functions = CurrentBackend().GetPci().ListFunctions();
  for (const auto& [identity, generation] : kGenerations) {
    if (std::ranges::count(functions, identity, &PciFunction::identity) > 0) return generation;
  }
  return 0;
}

bool dvmIsPellamXLController() { return GetSettings()->xl; }

bool dvmGetPellamFWRevision(unsigned* major, unsigned* minor) {
  *major = *minor = 0;
  // Only a CommunicationError becomes false; any other exception reaches the caller, with both
  // numbers still 0.
  try {
    PellamController controller;
    // The high byte is the major number, the low byte the minor: 0x0210 gives 2 and 16.
    const std::uint16_t revision =
        SmifStatus::Decode(SendAccepted(controller, SmifRequest(SMIF_GET_STATUS))).firmwareRevision;
    *major = revision >> 8;
    *minor = revision & 0xFF;
    return true;
  } catch (const CommunicationError&) {
    return false;
  }
}

// The channel is opened just for this test and closes again at once.
bool dvmIsIpmiAvailable() { return CurrentBackend().GetIpmi().Open() != nullptr; }

// The generation is checked first, so other servers are spared the opening of a channel.
bool dvmIsTarvo2withIPMIAvailable() { return dvmPellamHWVersion() == 2 && dvmIsIpmiAvailable(); }

std::string dvmGetIPMISummary() { return IpmiSensorInfo().GetSummary().GetXmlString(); }

// The thread may move right after the call, so the number holds only while its affinity is one
// CPU.
int dvmGetCurrentCPU() { return sched_getcpu(); }

const CpuMask& dvmGetCpuAvailMask() {
  static const CpuMask mask = EveryCpu();
  return mask;
}

// Bits of CPUs that are absent or not allowed do no harm, as the kernel drops them; it refuses a
// mask that leaves none.
bool dvmSetTaskAffinity(const CpuMask& mask) {
  return sched_setaffinity(0, mask.size() * sizeof mask[0], reinterpret_cast<const cpu_set_t*>(mask.data())) == 0;
}
