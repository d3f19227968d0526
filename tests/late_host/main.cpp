// Usage: late-host SIMULATOR SERVER LIBRARY CONFIGURATION
// A host that takes its leave only as the process exits, after the libraries' own exit handlers have run.

#include <dlfcn.h>

#include <cstdlib>

#include "component/entry_points.h"

namespace {

void* library = nullptr;
const char* configuration = nullptr;

template <class Function>
Function* Find(const char* name, void* where = library) {
  return reinterpret_cast<Function*>(dlsym(where, name));
}

void TakeLeave() {
  Find<void()>("FreeLastExecuteXMLCommandResult")();
  Find<void()>("FreeLastSetCallbackResult")();
  Find<decltype(Uninitialize)>("Uninitialize")(configuration);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  configuration = argv[4];
  std::atexit(TakeLeave);

  Find<void(const char*)>("InstallSimulatedServer", dlopen(argv[1], RTLD_NOW))(argv[2]);
  library = dlopen(argv[3], RTLD_NOW);
  Find<decltype(Initialize)>("Initialize")(configuration);
  Find<decltype(SetCallback)>("SetCallback")([](const char*) -> char* { return nullptr; });
  Find<decltype(ExecuteXMLCommand)>("ExecuteXMLCommand")("<id/>");
}
