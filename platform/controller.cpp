/*
 * Hands out controllers by name. A name found in the site's configuration, or else in the built-in
 * one, leads to an object shared by its current users.
 */
#include "platform/controller.h"

#include "platform/backend.h"
#include "platform/dvm.h"
#include "platform/processor/pellam_controller.h"

namespace {

bool NamesController(const XmlObject& sysconf, const std::string& name) {
  return !name.empty() && sysconf.FindFirstMatch("APPARATUS", "@controller=" + XmlObject::Quote(name));
}

}  // namespace

std::shared_ptr<Controller> ControllerORB::FindController(const std::string& name) {
  const bool known = NamesController(CurrentBackend().GetFacts().GetSettings()->sysconf, name);
  return known ? Share(name) : FindDefaultController(name);
}

std::shared_ptr<Controller> ControllerORB::FindDefaultController(const std::string& name) {
  static const XmlObject kDefaultConfiguration(dvmGetDefaultDeviceInfo());
  return NamesController(kDefaultConfiguration, name) ? Share(name) : nullptr;
}

// The map holds weak pointers, so a controller goes with its last user and the next request makes
// a new one. The lock keeps two threads from each making their own.
std::shared_ptr<Controller> ControllerORB::Share(const std::string& name) {
  const std::lock_guard lock(mutex);
  std::shared_ptr<Controller> controller = controllers[name].lock();
  if (!controller) controllers[name] = controller = std::make_shared<PellamController>();
  return controller;
}
