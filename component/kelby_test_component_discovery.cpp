#include <span>

#include "component/kelby_test_component.h"
#include "component/keywords.h"
#include "framework/failures.h"
#include "kelby/kelby_device.h"
#include "noctil/noctil_nk100_device.h"
#include "platform/dvm.h"
#include "platform/trace.h"
#include "platform/translator.h"
#include "tarvo/tarvo_factory.h"

namespace {

// Hardware as the PCI summary shows it. Key names and values match in any case.
struct Model {
  const char* pattern;
  const char* description;
  const char* trace = "";
  bool wholeSummaryOnly = false;
};

constexpr Model kBoards[] = {
    {"$vendorId='8086' $deviceId='1960' $subVendorId='0e11' $subsystemID='c000'", "Remote Halvar"},
    {"$vendorId='0e11' $deviceId='005a' $subVendorId='0e11' $subsystemID='00b2'",
     "Remote Halvar Noctil Edition II (Ardel II)"},
};

// The system configuration says how many of these there are.
constexpr Model kConfiguredProcessors[] = {
    {"$vendorID='0e11' $deviceID='b203' $subVendorID='0e11' $subsystemID='b206'", kFirstGeneration},
};

constexpr Model kProcessors[] = {
    {"$vendorID='0e11' $deviceID='b203' $subVendorID='103c' $subsystemID='3304'", kFirstGeneration,
     "Found Tarvo device!\n"},
    {"$vendorID='0e11' $deviceID='b203' $subVendorID='103c' $subsystemID='3305'", kSecondGeneration,
     "Found Tarvo II device!\n"},
    {"$vendorID='103c' $deviceID='3306' $subVendorID='103c' $subsystemID='3309'", kThirdGeneration,
     "Found Tarvo III device!\n", true},
    {"$vendorID='103c' $deviceID='3306' $subVendorID='103c' $subsystemID='330e'", kThirdGeneration,
     "Found Tarvo III device!\n", true},
};

constexpr const char* kCard = "Noctil Device";
constexpr Model kCards[] = {
    {"$vendorId='102B' $deviceId='0522' $subVendorId='103C' $subsystemID='31FA'", kCard},
    {"$vendorId='102B' $deviceId='0522' $subVendorId='19A2' $subsystemID='0100'", kCard},
};

const Model* FirstModelIn(const XmlObject& place, bool isWholeSummary, std::span<const Model> models) {
  for (const Model& model : models) {
    if ((isWholeSummary || !model.wholeSummaryOnly) && place.FindFirstMatch(xmldef::structure, model.pattern)) {
      dbgprintf("%s", model.trace);
      return &model;
    }
  }
  return nullptr;
}

// The last pciSummary structure that holds a model decides; only when none does is the whole summary searched.
const Model* FindModel(const XmlObject& summary, std::span<const Model> models) {
  const Model* found = nullptr;
  for (const XmlObject* structure : summary.FindMatchingObjects(xmldef::structure, "@#name='pciSummary'")) {
    if (const Model* model = FirstModelIn(*structure, false, models)) found = model;
  }
  return found ? found : FirstModelIn(summary, true, models);
}

}  // namespace

std::string KelbyTestComponent::ID() {
  dbgprintf("Hello from tckelby ID() \n");
  PurgeDevices();
  const XmlObject summary(dvmGetPCISummary());
  DiscoverBoard(summary);
  if (!DiscoverProcessors(summary)) DiscoverCard(summary);

  XmlObject reply = XmlObject::Element(xmldef::idResult);
  if (dvmIsFactory()) {
    dbgprintf("*** tckelby::ID getting SC info ***\n");
    reply.AddObject(XmlObject(dvmGetScanChainSwitchData()));
  }
  for (const auto& device : devices) {
    try {
      reply.AddObject(XmlObject(device->ID(false)));
    } catch (const ZelError& error) {
      LogError(error.ToXml());
      reply.AddObject(error.ToXml());
    }
  }
  return reply.GetXmlString();
}

void KelbyTestComponent::DiscoverBoard(const XmlObject& summary) {
  if (const Model* model = FindModel(summary, kBoards)) {
    Publish(std::make_unique<KelbyDevice>(kelbyxml::Kelby), "Remote Halvar Board", model->description);
  }
}

bool KelbyTestComponent::DiscoverProcessors(const XmlObject& summary) {
  if (FindModel(summary, kConfiguredProcessors)) {
    if (!AddConfiguredProcessors(dvmGetUnprobedDeviceInfo)) AddConfiguredProcessors(dvmGetDefaultDeviceInfo);
    return true;
  }

  const Model* model = FindModel(summary, kProcessors);
  if (!model) {
    dbgprintf("No Tarvo device found\n");
    return false;
  }
  dbgprintf("Adding new tarvoDevice\n");
  Publish(TarvoFactory::Singleton()->NewPellamDevice(tarvoxml::tarvoDevice), "Tarvo", model->description);
  return true;
}

// True when the configuration names processors and all of them were added.
bool KelbyTestComponent::AddConfiguredProcessors(std::string (*readConfiguration)()) {
  try {
    const XmlObject configuration(readConfiguration());
    const std::vector<const XmlObject*> entries = configuration.FindMatchingObjects("APPARATUS", "@type='Tarvo'");
    for (const XmlObject* entry : entries) {
      const std::string name = entry->GetAttributeValue(xmldef::name);
      Publish(TarvoFactory::Singleton()->NewPellamDevice(name), "Tarvo", kFirstGeneration);
    }
    return !entries.empty();
  } catch (...) {
    TraceCurrentException();
    return false;
  }
}

void KelbyTestComponent::DiscoverCard(const XmlObject& summary) {
  if (FirstModelIn(summary, true, kCards) || (dvmIsIpmiAvailable() && !dvmIsTarvo2withIPMIAvailable())) {
    Publish(std::make_unique<NoctilNk100Device>(tarvoxml::noctilDevice), kCard, kCard);
  }
}

void KelbyTestComponent::Publish(std::unique_ptr<Device> device, const char* caption, const char* description) {
  device->SetCaption(Translate(caption));
  device->SetDescription(Translate(description));
  AddDevice(std::move(device));
}
