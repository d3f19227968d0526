/*
 * Gives a test a directory of its own, an unprivileged user and the text of the debug trace; the
 * destructors put back the working directory and the effective user.
 */
#include "tests/support/scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/trace.h"

ScratchDirectory::ScratchDirectory() {
  // mkdtemp replaces the X's in place, so afterwards `name` is the path of the new directory.
  std::string name = std::filesystem::temp_directory_path() / "tckelby-XXXXXX";
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
  path = name;
  std::filesystem::current_path(path);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous, ignored);
  std::filesystem::remove_all(path, ignored);
}

OrdinaryUser::OrdinaryUser() {
  constexpr uid_t kNobody = 65534;
  // This has to precede seteuid, because nobody may not change the mode of a directory that root
  // owns.
  std::filesystem::permissions(".", std::filesystem::perms::all);
  if (before == 0 && seteuid(kNobody) != 0) throw std::runtime_error("cannot give up root");
}

OrdinaryUser::~OrdinaryUser() { std::ignore = seteuid(before); }

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::string TraceOf(const std::function<void()>& work) {
  testing::internal::CaptureStderr();
  EnableDebugOutput(true);
  work();
  EnableDebugOutput(false);
  return testing::internal::GetCapturedStderr();
}
