#include "noctil/noctil_base_device.h"

#include "platform/translator.h"

namespace {

const char* DescriptionOf(int deviceType) {
  constexpr std::pair<int, const char*> kDescriptions[] = {
      {kIntegratedNoctil, "Integrated Noctil"},
      {kRemoteBoard, "Remote Halvar Board"},
      {kNk100Card, "Noctil 100i"},
      {kIntegratedNoctil2, "Integrated Noctil II"},
      {kRemoteBoard2, "Remote Halvar Noctil Edition II (Ardel II)"},
  };
  for (const auto& [type, description] : kDescriptions) {
    if (type == deviceType) return description;
  }
  return "Integrated Noctil, Noctil 100i, or Remote Halvar Board";
}

}  // namespace

std::string NOCTIL_FIRMWARE::RevisionText() const {
  return strprintf("%d.%d%d", revision >> 8, revision >> 4 & 0x0F, revision & 0x0F);
}

void NoctilBaseDevice::DoID(XmlObject& element, bool catalog) {
  SetCaption(Translate("Noctil System Management Device"));
  element.SetAttribute(xmldef::caption, GetCaption());
  element.SetAttribute(xmldef::description, Translate(DescriptionOf(GetDeviceType())));
  element.SetAttribute(xmldef::category, Translate("Asset Control"));
  DoDeviceID(element, catalog);
}
