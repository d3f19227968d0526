#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/bytes.h"

namespace sim {

// One request, on one of the lines that lead to the hardware: "smif", "loopback", "pci" and so on.
struct Request {
  std::string line;
  unsigned command;
  Bytes bytes;
};

struct Fault {
  enum Effect {
    silent,     // the request is not carried out and not answered
    refused,    // it is not carried out, and answered with `status`
    garbled,    // the reply's bytes are inverted
    truncated,  // the reply ends after `length` bytes
  };
  static constexpr unsigned kAny = ~0U;

  static Fault FromXml(const XmlObject& element);

  std::string line = {};  // empty for every line
  unsigned command = kAny;
  Effect effect = silent;
  unsigned status = 1;
  unsigned length = 0;
  unsigned skip = 0;  // so many matching requests go through first
  unsigned times = kAny;
};

// Every request to simulated hardware passes here, one at a time, to be counted and perhaps to be spoilt.
class Wire {
 public:
  // `answer` carries the request out. `refusal` makes the reply for a status; a line without one stays silent instead.
  std::optional<Bytes> Carry(const Request& request, const std::function<Bytes()>& answer,
                             const std::function<Bytes(unsigned status)>& refusal = {});

  std::size_t Count() const { return count; }
  // Keeps the requests from now on, and forgets those kept so far.
  void Record();
  const std::vector<Request>& Recorded() const { return recorded; }

  std::vector<Fault> faults;
  // Has the last word on each reply.
  std::function<void(const Request&, std::optional<Bytes>&)> filter;

 private:
  const Fault* FaultFor(const Request& request);

  std::mutex mutex;
  std::size_t count = 0;
  bool recording = false;
  std::vector<Request> recorded;
};

}  // namespace sim
