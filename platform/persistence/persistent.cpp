#include "platform/persistence/persistent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace {

std::map<std::string, ClassRegistration>& Registrations() {
  static NeverDestroyed<std::map<std::string, ClassRegistration>> registrations;
  return *registrations;
}

}  // namespace

std::string ClassNameOf(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         std::free);
  return name ? name.get() : type.name();
}

PersistentByProxy::PersistentByProxy() : proxy(std::make_unique<StreamProxy>(*this)) {}

PersistentByProxy::~PersistentByProxy() = default;

void StreamProxy::CopyFromPointer(const Persistent* other) {
  if (const auto* proxy = dynamic_cast<const StreamProxy*>(other)) owner.CopyFromProxyPointer(&proxy->owner);
}

void PersistentClassRegistry::RegisterPersistentClass(const ClassRegistration& registration) {
  Registrations().insert_or_assign(registration.name, registration);
}

std::unique_ptr<Persistent> PersistentClassRegistry::Create(const std::string& name) {
  const auto found = Registrations().find(name);
  return found == Registrations().end() ? nullptr : found->second.creator();
}

std::vector<std::string> PersistentClassRegistry::ClassNames() {
  std::vector<std::string> names;
  for (const auto& [name, registration] : Registrations()) names.push_back(name);
  return names;
}
