#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

// The way to one kind of hardware.
class Controller {
 public:
  virtual ~Controller() = default;
};

// The controllers that the system configuration names. Everyone who asks for a name shares one object.
class ControllerORB {
 public:
  // Null for a name that neither the unprobed nor the default configuration holds.
  std::shared_ptr<Controller> FindController(const std::string& name);
  // Null for a name that the default configuration does not hold.
  std::shared_ptr<Controller> FindDefaultController(const std::string& name);

 private:
  std::shared_ptr<Controller> Share(const std::string& name);

  std::mutex mutex;
  std::map<std::string, std::weak_ptr<Controller>> controllers;
};
