#include "host/library.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "platform/trace.h"

namespace {

// The other libraries lie around libzelcommon.so, in the build tree and where they are installed.
void* Open(const char* relativePath) {
  Dl_info common{};
  dladdr(reinterpret_cast<void*>(&DebugOutputEnabled), &common);
  void* library = dlopen(std::filesystem::path(common.dli_fname).replace_filename(relativePath).c_str(), RTLD_NOW);
  if (!library) throw std::runtime_error(dlerror());
  return library;
}

template <class Function>
Function* Find(void* library, const char* name) {
  void* address = dlsym(library, name);
  if (!address) throw std::runtime_error(dlerror());
  return reinterpret_cast<Function*>(address);
}

}  // namespace

Library::Library(std::string configurationText, EventCallback callback) : configuration(std::move(configurationText)) {
  void* library = Open("libtckelby.so");
  uninitialize = Find<decltype(Uninitialize)>(library, "Uninitialize");
  execute = Find<decltype(ExecuteXMLCommand)>(library, "ExecuteXMLCommand");
  freeLastResult = Find<void()>(library, "FreeLastExecuteXMLCommandResult");

  Find<decltype(Initialize)>(library, "Initialize")(configuration.c_str());
  if (!Find<decltype(IsInitialized)>(library, "IsInitialized")()) throw std::runtime_error("the library did not start");
  Find<decltype(SetCallback)>(library, "SetCallback")(callback);
  Find<void()>(library, "FreeLastSetCallbackResult")();
}

std::string Library::Execute(const std::string& command) {
  std::string reply = execute(command.c_str());
  const std::lock_guard lock(mutex);
  for (++heldReplies; heldReplies > 0; --heldReplies) freeLastResult();
  return reply;
}

void Library::Interject(const std::string& command) {
  const std::lock_guard lock(mutex);
  execute(command.c_str());
  ++heldReplies;
}

void Simulate(const std::string& serverFile) {
  try {
    Find<void(const char*)>(Open("../sim/libtcksim.so"), "InstallSimulatedServer")(serverFile.c_str());
  } catch (const std::exception& error) {
    throw std::runtime_error("cannot simulate " + serverFile + ": " + error.what());
  }
}
