#pragma once

#include <atomic>

#include "platform/backend.h"
#include "sim/wire.h"

namespace sim {

// The older board behind its kernel driver. The <board> element sets the public members by their names, and without
// that element there is no driver.
//
// Lines: "board" for command packets, and "boardReset".
class Board : public BoardPort {
 public:
  Board(const XmlObject& element, Wire& wire);

  std::unique_ptr<BoardNode> Open() override;
  // Takes the argument record as the kernel does, by its bytes.
  int Ioctl(int code, const void* record);

  bool driver;
  std::atomic<int> openNodes = 0;

  unsigned firmware = 0x0229;
  std::string firmwareDate = "2004-05-11";
  std::string dateTime = "2005-03-17 09:05:07";  // of the server, and of every log entry
  std::string serialNumber = "SIMB067890";
  unsigned statusFlags = 0x00A4;
  unsigned cables = 0x3F;
  unsigned postFailures = 0;
  unsigned postPerformed = 0xFFFF;
  std::vector<std::string> events;  // <event> children, oldest first

  unsigned networkOptions = 0x07;
  unsigned nicCondition = 0x02;
  unsigned telnetStatus = 0;
  unsigned loopbackCode = 0;
  unsigned loopbackMask = 0;

 private:
  bool Exchange(const Bytes& request, std::span<std::uint8_t> room);
  bool Reset();
  Bytes Answer(unsigned command, const Bytes& request);
  Bytes Status() const;
  Bytes NewestEntry() const;
  Bytes Entries(unsigned firstIndex, unsigned wanted) const;
  Bytes Network() const;

  Wire& wire;
};

}  // namespace sim
