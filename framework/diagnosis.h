#pragma once

#include <string>

#include "component/device.h"

// A check that a device runs, with all its others, for a runDiagnosis command.
class Diagnosis : public Persistent {
 public:
  Diagnosis() = default;
  Diagnosis(std::string name, Device* device) : name(std::move(name)), device(device) {}

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;

  // Appends its findings to the result and sets its currentState to "passed" or "unavailable"; all else is a failure.
  virtual void DoRun(XmlObject& command, XmlObject& result) = 0;
  // The diagnosisResult element. Whatever DoRun raises becomes an error in it.
  XmlObject Run(XmlObject& command);

  const std::string& GetName() const { return name; }
  const std::string& GetCaption() const { return caption; }
  Device* GetDevice() const { return device; }
  void SetDevice(Device* owner) { device = owner; }

 protected:
  // A null `about` means the diagnosis's own device.
  void AddAction(XmlObject& result, const std::string& action, const std::string& actionCaption,
                 const Device* about = nullptr, const Device* subDevice = nullptr) const;
  void AddInfo(XmlObject& result, const std::string& infoCaption, const Device* about = nullptr) const;
  void AddError(XmlObject& result, const std::string& message, const std::string& detail,
                const Device* about = nullptr);
  static void AddWarning(XmlObject& result, const std::string& warningCaption, const std::string& text);
  static void AddFormattedTextFile(XmlObject& result, const std::string& fileName);

  std::string caption;
  std::string description;
  bool errorAdded = false;

 private:
  const Device& Subject(const Device* about) const;

  std::string name;
  Device* device = nullptr;
};
