#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

// An empty directory that is the working directory while this object lives.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory();

 private:
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::path path;
};

// While this object lives the modes of files hold, even in a test that root runs. The working directory stays writable.
class OrdinaryUser {
 public:
  OrdinaryUser();
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;
  ~OrdinaryUser();

 private:
  uid_t before = geteuid();
};

void WriteFile(const std::string& path, const std::string& content);

// What the library writes to its debug trace during `work`.
std::string TraceOf(const std::function<void()>& work);
