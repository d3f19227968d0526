#include "sim/wire.h"

#include <algorithm>
#include <stdexcept>

namespace sim {

Fault Fault::FromXml(const XmlObject& element) {
  constexpr std::string_view kEffects[] = {"silent", "refused", "garbled", "truncated"};
  const auto* named = std::ranges::find(kEffects, element.GetAttributeValue("effect", "silent"));
  if (named == std::end(kEffects)) throw std::invalid_argument("a fault is silent, refused, garbled or truncated");

  Fault fault;
  fault.effect = static_cast<Effect>(named - kEffects);
  Read(element, "line", fault.line);
  Read(element, "command", fault.command);
  Read(element, "status", fault.status);
  Read(element, "length", fault.length);
  Read(element, "skip", fault.skip);
  Read(element, "times", fault.times);
  return fault;
}

const Fault* Wire::FaultFor(const Request& request) {
  for (Fault& fault : faults) {
    if (!fault.line.empty() && fault.line != request.line) continue;
    if (fault.command != Fault::kAny && fault.command != request.command) continue;
    if (fault.skip > 0) {
      --fault.skip;
    } else if (fault.times > 0) {
      --fault.times;
      return &fault;
    }
  }
  return nullptr;
}

std::optional<Bytes> Wire::Carry(const Request& request, const std::function<Bytes()>& answer,
                                 const std::function<Bytes(unsigned status)>& refusal) {
  std::unique_lock lock(mutex);
  ++count;
  if (recording) recorded.push_back(request);

  std::optional<Bytes> reply;
  const Fault* fault = FaultFor(request);
  if (!fault) {
    reply = answer();
  } else if (fault->effect == Fault::refused && refusal) {
    reply = refusal(fault->status);
  } else if (fault->effect == Fault::garbled) {
    reply = answer();
    for (std::uint8_t& byte : *reply) byte ^= 0xFF;
  } else if (fault->effect == Fault::truncated) {
    reply = answer();
    reply->resize(std::min<std::size_t>(reply->size(), fault->length));
  }

  // A filter may hold one thread up while another goes on.
  lock.unlock();
  if (filter) filter(request, reply);
  return reply;
}

void Wire::Record() {
  recording = true;
  recorded.clear();
}

}  // namespace sim
