#include "tarvo/tarvo_device.h"

#include "framework/common/pages.h"
#include "framework/failures.h"
#include "platform/dvm.h"
#include "platform/persistence/streams.h"
#include "platform/trace.h"
#include "platform/translator.h"

namespace {

const ClassRegistrar<TarvoDevice> registrar;

ZelError NoController() { return ZelError("Failed to get valid controller"); }

// A number that cannot be read keeps its value.
void ReadHexByte(const XmlObject& entry, const char* name, Guarded<std::uint8_t>& number) {
  try {
    number = static_cast<std::uint8_t>(StringParseUtility::ParseLong(entry.GetAttributeValue(name), 16));
  } catch (const std::exception&) {
    TraceCurrentException();
  }
}

}  // namespace

void TarvoDevice::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  Device::ReadAndWrite(stream, dir, 0);
  StreamFields(stream, dir, controller, busNumber, deviceNumber, reservedText1, reservedText2);
}

void TarvoDevice::Initialize() {
  bool fallBack = true;
  try {
    const XmlObject configuration(dvmGetUnprobedDeviceInfo());
    if (const XmlObject* entry = FindEntry(configuration)) {
      dbgprintf("Tarvo device found in sysconf.xml for %s\n", GetDescription().c_str());
      fallBack = false;
      Bind(*entry, dvmGetControllerORB()->FindController(entry->GetAttributeValue("controller")));
    }
  } catch (const ZelError&) {
    throw;
  } catch (...) {
    TraceCurrentException();
  }
  if (!fallBack) return;

  const XmlObject configuration(dvmGetDefaultDeviceInfo());
  const XmlObject* entry = FindEntry(configuration);
  if (!entry) {
    dbgprintf(" No Tarvo entry found in sysconf.xml!\n");
    throw NoController();
  }
  dbgprintf("Tarvo device found in sysconf.xml default entry\n");
  Bind(*entry, dvmGetControllerORB()->FindDefaultController(entry->GetAttributeValue("controller")));
}

const XmlObject* TarvoDevice::FindEntry(const XmlObject& configuration) const {
  constexpr std::pair<const char*, const char*> kEntryTypes[] = {
      {kThirdGeneration, "@type='Tarvo3'"}, {kSecondGeneration, "@type='Tarvo2'"}, {kFirstGeneration, "@type='Tarvo'"}};
  for (const auto& [generation, pattern] : kEntryTypes) {
    if (IsGeneration(generation)) return configuration.FindFirstMatch("APPARATUS", pattern);
  }
  return nullptr;
}

void TarvoDevice::Bind(const XmlObject& entry, const std::shared_ptr<Controller>& found) {
  controller = std::dynamic_pointer_cast<PellamController>(found);
  if (!controller.Get()) throw ZelError(NoController().CrossReference("ENUMERATE", "DummyTest"));
  ReadHexByte(entry, smbdef::bus, busNumber);
  ReadHexByte(entry, xmldef::device, deviceNumber);
}

void TarvoDevice::DoID(XmlObject& element, bool catalog) {
  if (!catalog) Initialize();
  AddRemoteManagementAttributes(element, GetCaption(), GetDescription());
}

bool TarvoDevice::IsGeneration(const char* generation) const { return GetDescription() == Translate(generation); }

std::shared_ptr<PellamController> TarvoDevice::GetController() const {
  std::shared_ptr<PellamController> bound = controller;
  if (!bound) throw NoController();
  return bound;
}
