#pragma once

#include <memory>
#include <set>
#include <string>

#include "component/device.h"
#include "component/entry_points.h"
#include "platform/persistence/persistent.h"
#include "platform/xml/xml_object.h"

// Orders owning and plain pointers by the objects behind them.
template <class T, class Less = std::less<T>>
struct deref_compare {
  using is_transparent = void;
  bool operator()(const auto& left, const auto& right) const { return Less()(*left, *right); }
};

// What stands behind the entry points: it owns the devices, answers commands and sends the events.
class TestComponent : public Persistent {
 public:
  using DeviceSet = std::set<std::unique_ptr<Device>, deref_compare<Device>>;

  TestComponent() = default;
  TestComponent(const TestComponent& other);
  ~TestComponent() override;

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;

  virtual void Initialize() {}
  virtual void Uninitialize() {}

  // A command that fails is answered with its error element, which is logged as an event too.
  virtual std::string ExecuteXMLCommand(const std::string& text);
  virtual std::string RunTest(XmlObject& command);
  virtual std::string CancelTest(const XmlObject& command);
  virtual std::string RunDiagnosis(XmlObject& command);
  virtual void DeviceAction(XmlObject& command);
  virtual void DiagRunBegin(const XmlObject& /*run*/) {}
  virtual void DiagRunEnd(const XmlObject& /*run*/) {}
  virtual std::string Catalog() = 0;
  virtual std::string ID() = 0;
  virtual void QueryAll(XmlObject& target, const DeviceSet& set);

  void SetCallback(EventCallback function) { callback = function; }
  void SetComponentName(std::string name) { componentName = std::move(name); }
  std::string GetComponentName() const { return componentName; }
  bool CatalogInProcess() const { return catalogInProcess; }

  // Both raise ZelError while no callback is registered.
  void WriteEventLog(const std::string& caption, const std::string& description) const;
  std::string SendEventNotification(const std::string& xml) const;

  // A device whose name is taken is dropped.
  void AddDevice(std::unique_ptr<Device> device) { devices.insert(std::move(device)); }
  Device* FindDevice(const std::string& name) const;
  void PurgeDevices();
  DeviceSet::const_iterator BeginDevices() const { return devices.begin(); }
  DeviceSet::const_iterator EndDevices() const { return devices.end(); }

  // The directory that VORNDIAGSWRITEDIR names at the first call, else ".".
  static std::string GetDiagsWriteDirectory();

 protected:
  void LogError(const XmlObject& error) const;

  DeviceSet devices;

 private:
  std::string Dispatch(XmlObject& command);
  std::string BuildCatalog();
  Device& RequireDevice(const XmlObject& command) const;

  bool catalogInProcess = false;
  EventCallback callback = nullptr;
  std::string componentName;
};

// The one component; null while the library is uninitialised, and then no event is sent.
extern TestComponent* pTestComponent;

std::unique_ptr<TestComponent> CreateTestComponent(const std::string& configuration);

// The diagVersion element of this build.
std::string DiagVersion();
