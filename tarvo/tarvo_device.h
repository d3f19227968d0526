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
  std::shared_ptr<PellamController> GetController() const;

  // Each run binds this and the two numbers anew, and runs may overlap.
  Guarded<std::shared_ptr<PellamController>> controller;

 private:
  const XmlObject* FindEntry(const XmlObject& configuration) const;
  void Bind(const XmlObject& entry, const std::shared_ptr<Controller>& found);

  Guarded<std::uint8_t> busNumber;
  Guarded<std::uint8_t> deviceNumber;
  std::string reservedText1;
  std::string reservedText2;
};
