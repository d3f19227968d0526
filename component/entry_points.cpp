#include "component/entry_points.h"

#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <vector>

#include "build_settings.h"
#include "component/test_component.h"
#include "framework/failures.h"
#include "framework/os.h"
#include "platform/data_repository.h"
#include "platform/dvm.h"
#include "platform/files.h"
#include "platform/never_destroyed.h"
#include "platform/persistence/streams.h"
#include "platform/trace.h"
#include "platform/translator.h"

const std::string zel_version = std::string("VorndiagsVersion ") + build_settings::kVersion + " (x86_64)";

namespace {

constexpr const char* kPersistentFilename = "persistentFilename";

// The replies that the host still holds.
class ReplyStack {
 public:
  const char* Push(const std::string& reply) {
    std::unique_ptr<char[]> buffer(stringdup(reply));
    const std::lock_guard lock(mutex);
    return buffers.emplace_back(std::move(buffer)).get();
  }

  void Pop() {
    const std::lock_guard lock(mutex);
    if (!buffers.empty()) buffers.pop_back();
  }

 private:
  std::mutex mutex;
  std::vector<std::unique_ptr<char[]>> buffers;
};

NeverDestroyed<ReplyStack> executeXMLCommandResultStack;
NeverDestroyed<ReplyStack> setCallbackResultStack;

std::string UninitializedTCException() { return ZelError("Uninitialized Test Component").GetXml(); }

// For work that has no reply to fail in.
template <class Work>
void TraceFailure(const char* what, Work work) {
  try {
    work();
  } catch (...) {
    dbgprintf("tckelby: %s failed: %s\n", what, CurrentExceptionText().value_or("unknown exception").c_str());
  }
}

template <class Work>
const char* Reply(ReplyStack& stack, Work work) {
  try {
    return stack.Push(pTestComponent ? work() : UninitializedTCException());
  } catch (...) {
    return stack.Push(InternalError(CurrentExceptionText().value_or("")).GetXml());
  }
}

// Null when there is no such file, or when it is of no use.
std::unique_ptr<TestComponent> Restore(const std::string& path) {
  std::unique_ptr<TestComponent> component;
  // Only the name is looked at: opening a terminal, say, could make it this process's own.
  struct stat status {};
  if (path.empty() || stat(path.c_str(), &status) != 0) return component;
  TraceFailure("Restoring the component", [&] {
    iptstream stream(path);
    std::unique_ptr<TestComponent> restored;
    stream >> restored;
    stream.close();
    if (!restored) throw StreamError("the file holds no component");
    component = std::move(restored);
  });
  return component;
}

void Save(const std::string& path) {
  if (path.empty()) return;
  optstream stream(path);
  stream << pTestComponent;
  stream.close();
}

}  // namespace

void Initialize(const char* xml) {
  Uninitialize(nullptr);
  TraceFailure("Initialize", [&] {
    const std::string text = xml ? xml : "";
    const XmlObject configuration(text);
    // First, so that a restore that fails can say why.
    if (configuration.GetAttributeValue("debugEnabled") == "1") EnableDebugOutput(true);

    std::unique_ptr<TestComponent> component = Restore(configuration.GetAttributeValue(kPersistentFilename));
    if (!component) component = CreateTestComponent(text);
    component->SetComponentName(configuration.GetAttributeValue(xmldef::component));
    pTestComponent = component.release();
    pTestComponent->Initialize();
  });
}

void Uninitialize(const char* xml) {
  if (!pTestComponent) return;
  if (xml) TraceFailure("Saving the component", [&] { Save(XmlObject(xml).GetAttributeValue(kPersistentFilename)); });
  TraceFailure("Uninitialize", [] { pTestComponent->Uninitialize(); });
  // The pointer outlasts the destructor, which waits for prompts that still send through it.
  delete pTestComponent;
  pTestComponent = nullptr;
}

bool IsInitialized() { return pTestComponent != nullptr; }

void InitializeTCTranslator(const char* path) {
  if (!path) return;
  TraceFailure("InitializeTCTranslator", [&] {
    TranslatorInitialize(path);
    for (const char* catalogue : {"qdl", "kopra", "tesmo"}) TranslatorAddCatalog(catalogue);
  });
}

void SetDataRepositoryProvider(DataRepository* (*provider)()) { setDataRepositoryProvider(provider); }

const char* SetCallback(EventCallback callback) {
  return Reply(*setCallbackResultStack, [&] {
    pTestComponent->SetCallback(callback);
    return XmlObject::Element(xmldef::diagOutput,
                              {{xmldef::type, xmldef::setCallback}, {xmldef::status, Translate("Success")}})
        .GetXmlString();
  });
}

const char* ExecuteXMLCommand(const char* xml) {
  return Reply(*executeXMLCommandResultStack, [&] { return pTestComponent->ExecuteXMLCommand(xml ? xml : ""); });
}

void FreeLastSetCallbackResult() { setCallbackResultStack->Pop(); }

void FreeLastExecuteXMLCommandResult() { executeXMLCommandResultStack->Pop(); }

void CreateTestComponentFailureLogFile(const std::string& name) {
  TraceFailure("Writing the failure marker", [&] {
    // The name comes with a command, and must not lead out of the working directory.
    const std::string file(Split(name, '/').back());
    if (!dvmIsFactory() || !dvmIsDiagsCD() || file.find(".so") == std::string::npos) return;
    const std::string path = "./" + file + ".failure.version";
    if (!FileExists(path) && !ReplaceFile(path, DiagVersion() + "\n", 0666)) throw std::runtime_error(path);
  });
}
