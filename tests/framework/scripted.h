/*
 * Lets a case decide through a function what a run does. The fixture adds the device bench and the
 * test T to a started component; a case then sets the test's body and reads its steps, which grow
 * with each setup, try and cleanup until the case clears them.
 */
#pragma once

#include "component/test_component.h"
#include "framework/diagnosis.h"
#include "framework/test.h"
#include "tests/support/hosted.h"

// A device, a test and a diagnosis whose behaviour each case supplies.

class ScriptedDevice : public Persistable<ScriptedDevice, Device> {
 public:
  ScriptedDevice() : Persistable("bench", false) {}

  const char* GetClassName() const override { return "Bench"; }
  void DoID(XmlObject&, bool) override {}
};

class ScriptedTest : public Persistable<ScriptedTest, Test> {
 public:
  ScriptedTest() = default;
  ScriptedTest(std::string name, Device* device) : Persistable(std::move(name), device) {}

  bool LocksDevice() const override { return locks; }
  void DoSetup(const XmlObject&) override { steps += "setup "; }
  void DoCleanup(const XmlObject&) override { steps += "cleanup"; }
  // The try is noted before the body runs, so a body that throws still leaves its number in the
  // steps.
  bool DoRun(const XmlObject& run) override {
    steps += run.GetAttributeValue("currentTry") + " ";
    return body();
  }

  using Test::Describe;
  using Test::output;
  using Test::plainTitle;
  std::function<bool()> body = [] { return true; };
  bool locks = false;
  std::string steps;
};

class ScriptedDiagnosis : public Persistable<ScriptedDiagnosis, Diagnosis> {
 public:
  using Body = std::function<void(ScriptedDiagnosis&, XmlObject& result)>;

  // The body stays empty here, and calling an empty std::function throws std::bad_function_call.
  ScriptedDiagnosis() = default;
  ScriptedDiagnosis(std::string name, Device* device, Body body)
      : Persistable(std::move(name), device), body(std::move(body)) {}

  void DoRun(XmlObject&, XmlObject& result) override { body(*this, result); }

  using Diagnosis::AddAction;
  using Diagnosis::AddError;
  using Diagnosis::AddFormattedTextFile;
  using Diagnosis::AddInfo;
  using Diagnosis::AddWarning;
  Body body;
};

// A component that holds the device "bench", with the interactive test "T".
class Scripted : public Hosted {
 protected:
  Scripted() {
    Start();
    pTestComponent->AddDevice(std::make_unique<ScriptedDevice>());
    bench = pTestComponent->FindDevice(device = "bench");
    test = &AddTest("T");
    test->Describe("The Test", "", {.interactive = true});
  }

  // The device takes over the test, so the reference is valid only as long as the device keeps it.
  // The cast needs the name to find a ScriptedTest.
  ScriptedTest& AddTest(const std::string& name) {
    bench->AddTest(std::make_unique<ScriptedTest>(name, bench));
    return static_cast<ScriptedTest&>(*bench->FindTest(name));
  }

  Device* bench;
  ScriptedTest* test;
};
