#include "component/kelby_test_component.h"

#include <cstdlib>
#include <ctime>

#include "component/keywords.h"
#include "kelby/kelby_device.h"
#include "noctil/noctil_nk100_device.h"
#include "platform/translator.h"
#include "tarvo/tarvo_factory.h"

namespace {

const ClassRegistrar<KelbyTestComponent> registrar;

template <class Family>
XmlObject CatalogEntry(const char* name, const char* caption) {
  Family device(name);
  device.SetCaption(Translate(caption));
  return XmlObject(device.ID(true));
}

}  // namespace

std::unique_ptr<TestComponent> CreateTestComponent(const std::string& configuration) {
  return std::make_unique<KelbyTestComponent>(configuration);
}

KelbyTestComponent::~KelbyTestComponent() { TarvoFactory::Cleanup(); }

void KelbyTestComponent::Initialize() {
  TranslatorAddCatalog("qdl");
  TranslatorAddCatalog("tckelby");
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

std::string KelbyTestComponent::Catalog() {
  XmlObject reply = XmlObject::Element(xmldef::catResult);
  reply.AddObject(CatalogEntry<PellamDevice>(tarvoxml::tarvoDevice, "Tarvo Device"));
  reply.AddObject(CatalogEntry<KelbyDevice>(kelbyxml::Kelby, "Remote Halvar"));
  reply.AddObject(CatalogEntry<NoctilNk100Device>(tarvoxml::noctilDevice, "Noctil Device"));
  return reply.GetXmlString();
}
