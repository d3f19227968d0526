#include "sim/server.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "platform/never_destroyed.h"

namespace sim {
namespace {

Server* active = nullptr;

// Once the stand-in beside this library is loaded, it is what the loader finds under the name libkdxci64.so.
void LoadChannelLibrary() {
  Dl_info self{};
  dladdr(&active, &self);
  const auto path = std::filesystem::path(self.dli_fname).replace_filename("libkdxci64.so");
  if (!dlopen(path.c_str(), RTLD_NOW)) throw std::runtime_error(dlerror());
}

}  // namespace

Server::Server(const XmlObject& description)
    : settings(std::make_shared<Settings>(Settings::FromXml(Child(description, "platform", "<platform/>")))),
      productName(description.GetAttributeValue("product", "Simulated server")),
      card(Child(description, "card"), wire, clock),
      pci(description, wire),
      board(Child(description, "board"), wire),
      processor(Child(description, "processor"), wire, clock) {
  if (description.GetTag() != "server") throw std::invalid_argument("the root element must be <server>");
  for (const XmlObject* fault : description.FindObjects("fault")) wire.faults.push_back(Fault::FromXml(*fault));
  LoadChannelLibrary();
  active = this;
  InstallBackend(this);
}

XmlObject Server::Load(const std::string& path) {
  XmlObject description;
  if (!description.LoadFromFile(path)) throw std::runtime_error("the file cannot be read");
  return description;
}

Server::~Server() {
  InstallBackend(nullptr);
  active = nullptr;
}

Server* Server::Active() { return active; }

}  // namespace sim

void InstallSimulatedServer(const char* path) { static NeverDestroyed<sim::Server> server(sim::Server::Load(path)); }
