/*
 * Checks how a device combines its diagnoses and what survives when a component is copied or saved
 * and restored. The diagnoses are scripted: each one runs a lambda that fills in the result
 * element or throws. The tests add them to bench, send a runDiagnosis command and compare the
 * reply and events. Adding a diagnosis under a name in use replaces the earlier one and moves the
 * name to the end of the order.
 */
#include "tests/framework/scripted.h"

using testing::ElementsAre;

namespace {

// Built before any test runs, so the scripted classes are registered by the time a component that
// holds them is restored.
const ClassRegistrar<ScriptedDevice> deviceRegistrar;
const ClassRegistrar<ScriptedTest> testRegistrar;
const ClassRegistrar<ScriptedDiagnosis> diagnosisRegistrar;

class Devices : public Scripted {
 protected:
  void AddDiagnosis(const std::string& name, ScriptedDiagnosis::Body body) {
    bench->AddDiagnosis(std::make_unique<ScriptedDiagnosis>(name, bench, std::move(body)));
  }
  void AddDiagnosis(const std::string& name, const char* state) {
    AddDiagnosis(name, [=](auto&, XmlObject& result) { result.SetAttribute("currentState", state); });
  }
  static XmlObject Diagnose() { return Send("<runDiagnosis device='bench'/>"); }
};

TEST_F(Devices, TheWorstDiagnosisDecides) {
  // With no diagnoses at all the device passes.
  EXPECT_EQ(Diagnose().GetXmlString(), R"(<diagnosisResult device="bench" caption="Device Diagnosis for Device" )"
                                       R"(currentState="passed" testTime="00:00:00"/>)");
  // The capital letter matters: "Passed" is not taken as a pass. At first this is hidden, because
  // the unavailable C outranks a failure; it shows once C passes.
  AddDiagnosis("A", "Passed");
  AddDiagnosis("B", "passed");
  AddDiagnosis("C", "unavailable");
  EXPECT_EQ(Diagnose().GetAttributeValue("currentState"), "unavailable");
  // The percentages are cut to whole numbers: one of three gives 33, two give 66.
  EXPECT_THAT(EventValues("diagUpdate", "percentComplete"), ElementsAre("33", "66", "100"));

  AddDiagnosis("C", "passed");
  EXPECT_EQ(Diagnose().GetAttributeValue("currentState"), "failed");
  AddDiagnosis("A", "passed");
  // Drops the events of the earlier runs, so the order below is that of the last run. Replacing A
  // moved it behind B and C.
  events.clear();
  EXPECT_EQ(Diagnose().GetAttributeValue("currentState"), "passed");
  EXPECT_THAT(EventValues("diagEvent", "description"),
              ElementsAre("Device - B", "Device - B", "Device - C", "Device - C", "Device - A", "Device - A"));

  // An exception outweighs the state that was set before it.
  AddDiagnosis("A", [](auto&, XmlObject& result) {
    result.SetAttribute("currentState", "passed");
    throw ZelError("After all");
  });
  EXPECT_EQ(Diagnose().GetAttributeValue("currentState"), "failed");
}

TEST_F(Devices, FindingsAndFailuresOfDiagnosesAreGathered) {
  // What was added before the exception stays in the result, and the exception follows as one more
  // error.
  AddDiagnosis("A", [&](ScriptedDiagnosis& self, XmlObject& result) {
    self.AddAction(result, "identify", "Blink", nullptr, bench);
    self.AddInfo(result, "Fine");
    self.AddWarning(result, "Warm", "70 C");
    self.AddError(result, "Hot", "90 C");
    self.AddFormattedTextFile(result, "log.txt");
    throw ZelError("Stopped");
  });
  // A thrown string is reported with its text. The thrown number below leaves just the names of
  // device and diagnosis. Both become internal errors under the front end's code, not under that
  // of the device.
  AddDiagnosis("B", [](auto&, auto&) { throw std::string("text"); });
  AddDiagnosis("C", [](auto&, auto&) { throw 42; });

  EXPECT_EQ(
      Diagnose().GetXmlString(),
      XmlObject("<diagnosisResult device='bench' caption='Device Diagnosis for Device' currentState='failed' "
                "testTime='00:00:00'>"
                "<deviceAction caption='Blink' component='libtckelby.so' device='bench' subDevice='bench'>"
                "<identify/></deviceAction>"
                "<info component='libtckelby.so' device='bench' caption='Fine'/>"
                "<warning key='Warm'>70 C</warning>"
                "<error errorCode='Bench.A' key='Hot'>90 C</error>"
                "<formattedTextFile filename='log.txt'/>"
                "<error errorCode='Bench.A' key='Stopped'/>"
                "<error errorCode='frontEnd.frontEnd' key='Halvar Diagnostics internal error'>bench, B, text</error>"
                "<error errorCode='frontEnd.frontEnd' key='Halvar Diagnostics internal error'>bench, C</error>"
                "</diagnosisResult>")
          .GetXmlString());
}

TEST_F(Devices, CopiesAndRestoredDevicesOwnTheirTests) {
  AddDiagnosis("A", "passed");
  bench->AddInterface("lan", "LAN", "Shared port", InterfaceRole::child);
  bench->AddProperty(std::make_unique<Property>("Slot", "PCI slot", "3"));
  EXPECT_THAT(PagesOf(XmlObject(bench->ID(false))), ElementsAre("Slot|PCI slot|3"));

  const std::unique_ptr<TestComponent> copy = Clone(*pTestComponent);
  SaveAndRestore();
  // Both the copy and the restored component are checked through devices looked up by name, not
  // through the fixture's bench.
  for (const TestComponent* component : {copy.get(), pTestComponent}) {
    Device* owner = component->FindDevice("bench");
    // A test or diagnosis that still pointed to the device it was copied from would fail here.
    EXPECT_EQ(owner->FindTest("T")->GetDevice(), owner);
    EXPECT_EQ(owner->FindDiagnosis("A")->GetDevice(), owner);
    const XmlObject element(owner->ID(false));
    EXPECT_EQ(element.GetAttributeValue("diagnosable"), "1");
    EXPECT_THAT(ValuesOf(element, "interface", "role"), ElementsAre("child"));
  }
}

TEST_F(Devices, OnlyAnotherObjectOfTheClassIsCopiedFrom) {
  // Copying from itself, from an object of another class or from null leaves the test unchanged.
  test->CopyFromPointer(test);
  test->CopyFromPointer(bench);
  test->CopyFromPointer(nullptr);
  EXPECT_EQ(test->GetCaption(), "The Test");

  ScriptedTest other;
  other.CopyFromPointer(test);
  EXPECT_EQ(other.GetXmlString(), test->GetXmlString());
}

}  // namespace
