#include "tarvo/tarvo_factory.h"

#include <new>

#include "platform/errors.h"

namespace {

template <class Kind, class... Arguments>
std::unique_ptr<Kind> Create(const Arguments&... arguments) {
  try {
    return std::make_unique<Kind>(arguments...);
  } catch (const std::bad_alloc&) {
    throw ZelError("Out of Memory");
  }
}

}  // namespace

TarvoFactory* TarvoFactory::Singleton() {
  if (!singleton) singleton = new TarvoFactory;
  return singleton;
}

std::unique_ptr<PellamDevice> TarvoFactory::NewPellamDevice(const std::string& name) const {
  return Create<PellamDevice>(name);
}

std::unique_ptr<TarvoDevice> TarvoFactory::NewTarvoDevice() const { return Create<TarvoDevice>(); }
