#pragma once

#include "component/test_component.h"

// The component of this library. It alone knows the device families.
class KelbyTestComponent : public Persistable<KelbyTestComponent, TestComponent> {
 public:
  KelbyTestComponent() = default;
  explicit KelbyTestComponent(const std::string& /*configuration*/) {}
  KelbyTestComponent(const KelbyTestComponent&) = default;
  ~KelbyTestComponent() override;

  void Initialize() override;
  // Lists every test of every family, whatever hardware there is.
  std::string Catalog() override;
  // Replaces the devices by those that are in the server now, and identifies them.
  std::string ID() override;

 private:
  void DiscoverBoard(const XmlObject& summary);
  // True when the server has a processor, even if no device could be made for it.
  bool DiscoverProcessors(const XmlObject& summary);
  bool AddConfiguredProcessors(std::string (*readConfiguration)());
  void DiscoverCard(const XmlObject& summary);
  void Publish(std::unique_ptr<Device> device, const char* caption, const char* description);
};
