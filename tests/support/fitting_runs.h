#pragma once

#include <string>
#include <vector>

#include "sim/server.h"

// How each test is run so that it passes on the healthy sample servers.

// Between them, discovery offers every test on these, and each path that a generation has of its own.
inline constexpr const char* kHealthyServers[] = {"factory", "video", "board", "card"};

XmlObject SampleServer(const std::string& name);

// A set of options for each way through the test. Most tests have one, and that is empty.
std::vector<std::vector<XmlObject::Attribute>> FittingOptions(const std::string& device, const std::string& test);

// Puts the files that the tests read into the working directory.
void WriteFittingFiles();

// What an attentive operator answers.
std::string FittingAnswer(const XmlObject& prompt, const sim::Server& server);
