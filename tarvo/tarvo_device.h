#pragma once

#include <memory>

#include "component/device.h"
#include "component/keywords.h"
#include "platform/processor/pellam_controller.h"

// A processor's description, once translated, is what tells its generation.
inline constexpr const char* kFirstGeneration = "Integrated Noctil";
inline constexpr const char* kSecondGeneration = "Integrated Noctil II";
inline constexpr const char* kThirdGeneration = "Integrated Noctil III";

// A device that the system configuration binds to a processor's controller.
class TarvoDevice : public Persistable<TarvoDevice, Device> {
 public:
  TarvoDevice() = default;
  explicit TarvoDevice(const std::string& name) : Persistable(name, true) {}

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;
  const char* GetClassName() const override { return tarvoxml::Tarvo; }
  // Looks the controller up anew: in the site's configuration, and in the default one when that has no entry.
  void Initialize() override;
  void DoID(XmlObject& element, bool catalog) override;

 protected:
  bool IsGeneration(const char* generation) const;
  // Raises ZelError while none is bound.
  PellamController& GetController() const;

  std::shared_ptr<PellamController> controller;

 private:
  const XmlObject* FindEntry(const XmlObject& configuration) const;
  void Bind(const XmlObject& entry, const std::shared_ptr<Controller>& found);

  std::uint8_t busNumber = 0;
  std::uint8_t deviceNumber = 0;
  std::string reservedText1;
  std::string reservedText2;
};
