#pragma once

#include "component/test_component.h"
#include "noctil/noctil_nk100_device.h"
#include "tests/support/hosted.h"

// The healthy sample card, discovered.
class HostedCard : public Hosted {
 protected:
  static constexpr sim::Card::Event kFanFailure = {0x04, 0x10, 0x01, 0x09, 0xFF, 0xFE};

  void SetUp() override { Discover("card"); }

  sim::Card& Card() const { return server->card; }
  NoctilNk100Device& CardDevice() const {
    return dynamic_cast<NoctilNk100Device&>(*pTestComponent->FindDevice(device));
  }

  // Makes every record that `command` reads name `nextId` as the one that follows it.
  void Rechain(unsigned command, unsigned nextId) {
    server->wire.filter = [=](const sim::Request& request, std::optional<sim::Bytes>& reply) {
      if (request.command == command) sim::Put(*reply, 1, 2, nextId);
    };
  }
};

inline constexpr unsigned kBusy = 0xC0;

inline sim::Fault Silence(unsigned command, unsigned skip = 0, unsigned times = sim::Fault::kAny) {
  return {.line = "ipmi", .command = command, .skip = skip, .times = times};
}

inline sim::Fault Refusal(unsigned command, unsigned code = 0xC1, unsigned skip = 0,
                          unsigned times = sim::Fault::kAny) {
  return {
      .line = "ipmi", .command = command, .effect = sim::Fault::refused, .status = code, .skip = skip, .times = times};
}

// The length counts the completion code.
inline sim::Fault Truncation(unsigned command, unsigned length, unsigned skip = 0) {
  return {.line = "ipmi", .command = command, .effect = sim::Fault::truncated, .length = length, .skip = skip};
}
