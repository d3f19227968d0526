#pragma once

#include <string>

#include "component/keywords.h"
#include "framework/test.h"

// The operator's scans of a unit's labels.

// A DNS name is this word and the serial number, which is how a scan of the wrong label shows.
inline constexpr const char* kProductWord = "Tarvo";

inline constexpr OptionTexts kScanOption = {tarvoxml::scan, "Scan Prompt Option",
                                            "Option for User prompt to scan input"};
inline constexpr OptionTexts kUppercaseOption = {tarvoxml::uppercase, "Uppercase option",
                                                 "Option to convert all alphabetic characters to uppercase"};

// Each asks again after a scan that is empty or of the wrong kind, and raises BadParameter when the chances are used
// up.
std::string ScanSerialNumber(Test& test);
std::string ScanDnsName(Test& test);
// A `length` of 0 takes any.
std::string ScanPassword(Test& test, std::size_t length);
