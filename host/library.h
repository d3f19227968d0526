#pragma once

#include <mutex>
#include <string>

#include "component/entry_points.h"

// libtckelby.so as a host sees it: loaded at run time, and initialised while this object lives.
class Library {
 public:
  // Raises std::runtime_error when the library cannot be loaded or does not start.
  Library(std::string configuration, EventCallback callback);
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library() { uninitialize(configuration.c_str()); }

  std::string Execute(const std::string& command);
  // For a second thread, while Execute runs. The reply is dropped.
  void Interject(const std::string& command);

 private:
  std::string configuration;
  decltype(&Uninitialize) uninitialize;
  decltype(&ExecuteXMLCommand) execute;
  decltype(&FreeLastExecuteXMLCommandResult) freeLastResult;

  // Only the latest reply can be released, so Execute releases the interjected ones together with its own.
  std::mutex mutex;
  int heldReplies = 0;
};

// Puts the server that the file describes in the place of this machine's hardware.
void Simulate(const std::string& serverFile);
