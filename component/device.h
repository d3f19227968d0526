#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "framework/guarded.h"
#include "platform/persistence/persistent.h"
#include "platform/xml/xml_object.h"

class Diagnosis;
class Test;

enum class InterfaceRole : int { parent = 0, child = 1, sibling = 2 };

// One interface of a device, and the device's role on it.
class Interface : public Persistable<Interface> {
 public:
  Interface() = default;
  Interface(std::string name, std::string caption, std::string description, InterfaceRole role);

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;
  XmlObject ToXml() const;

 private:
  std::string name;
  std::string caption;
  std::string description;
  InterfaceRole role = InterfaceRole::parent;
};

class Property {
 public:
  Property(std::string name, std::string caption, std::string value)
      : name(std::move(name)), caption(std::move(caption)), value(std::move(value)) {}
  virtual ~Property() = default;

  std::string GetName() const { return name; }
  std::string GetCaption() const { return caption; }
  std::string GetValue() const { return value; }

 private:
  std::string name;
  std::string caption;
  std::string value;
};

// A piece of hardware that the component publishes. It describes itself, and owns its tests and diagnoses.
class Device : public Persistent {
 public:
  Device();
  // With `unique`, the name's trailing digits give way to the lowest number that no device of the component has.
  Device(const std::string& name, bool unique);
  Device(const Device& other);
  ~Device() override;

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;

  virtual const char* GetClassName() const { return classKeyword.empty() ? xmldef::device : classKeyword.c_str(); }
  // Called around identification and around each test run. An exception between the two skips Uninitialize.
  virtual void Initialize() {}
  virtual void Uninitialize() {}
  virtual void DeviceAction(XmlObject& /*command*/) {}
  // Adds the device's pages and tests to its element. For the catalogue it lists the tests and asks no hardware.
  virtual void DoID(XmlObject& element, bool catalog) = 0;

  const std::string& GetName() const { return name; }
  const std::string& GetCaption() const { return caption; }
  const std::string& GetDescription() const { return description; }
  void SetCaption(std::string text) { caption = std::move(text); }
  void SetDescription(std::string text) { description = std::move(text); }
  bool operator<(const Device& other) const { return strnumcmp(name, other.name) < 0; }

  // The device element. A ZelError on the way becomes its last child.
  std::string ID(bool catalog);
  void AddProperty(std::unique_ptr<Property> property) { properties.push_back(std::move(property)); }
  void AddInterface(std::string name, std::string caption, std::string description, InterfaceRole role);
  void AddPropertyListToXml(XmlObject& element) const;
  void AddInterfaceListToXml(XmlObject& element) const;

  // A test or a diagnosis replaces an earlier one of its name and goes to the end of the list.
  void AddTest(std::unique_ptr<Test> test);
  void AddTestAndId(std::unique_ptr<Test> test, XmlObject& element);
  Test* FindTest(const std::string& name) const;
  std::string RunTest(XmlObject& command);
  // Answers the test that it canceled.
  const Test& CancelTest(const XmlObject& command);

  void AddDiagnosis(std::unique_ptr<Diagnosis> diagnosis);
  Diagnosis* FindDiagnosis(const std::string& name) const;
  std::string RunDiagnosis(XmlObject& command);

  bool IsBusy() const { return busy; }
  void SetBusyFlag(bool flag) { busy = flag; }
  // Sets the flag in one step with testing it; false when it was set already.
  bool TakeBusyFlag() { return !busy.Exchange(true); }

  // Does nothing without a component.
  static void WriteEventLog(const std::string& caption, const std::string& description);

 protected:
  // Creates one test of each class for this device and lists them, in this order. Each gets the `arguments` too.
  template <class... Tests, class... Arguments>
  void AddTests(XmlObject& element, const Arguments&... arguments) {
    (AddTestAndId(std::make_unique<Tests>(this, arguments...), element), ...);
  }

  // For Uninitialize: whether a run other than the one that has just ended still needs the device.
  bool HasRunsUnderWay() const { return runsUnderWay > 0; }

  std::string classKeyword;

 private:
  void AdoptTestsAndDiagnoses();

  std::string name;
  Guarded<bool> busy;
  std::atomic<int> runsUnderWay = 0;
  std::string caption;
  std::string description;
  std::vector<std::unique_ptr<Test>> tests;
  std::vector<Interface> interfaces;
  std::vector<std::unique_ptr<Diagnosis>> diagnoses;
  std::vector<std::unique_ptr<Property>> properties;
};

// The key with which a device is looked up by name.
class SearchDevice : public Persistable<SearchDevice, Device> {
 public:
  SearchDevice() = default;
  explicit SearchDevice(const std::string& name) : Persistable(name, false) {}

  void ReadAndWrite(ptstream&, direction, unsigned) override {}
  void DoID(XmlObject&, bool) override {}
};

// What events call a device, a test or a diagnosis.
template <class Named>
const std::string& CaptionOrName(const Named& named) {
  return named.GetCaption().empty() ? named.GetName() : named.GetCaption();
}
