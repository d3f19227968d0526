#pragma once

#include <functional>

#include "framework/test.h"

// What the tests of a remote user's login state share.

XmlObject LoginOption();
// Only the exact choice "Not Logged In" wants nobody logged in.
bool WantsLogin(const XmlObject& run);

// Gives the remote user thirty seconds, with progress, and then answers what `isLoggedIn` finds.
bool WaitAndCheckLogin(Test& test, const std::function<bool()>& isLoggedIn);
