#pragma once

#include <fstream>
#include <string>

#include "component/keywords.h"
#include "framework/options.h"

// What the tests of the administrator password share.

inline constexpr const char* kAdministrator = "Administrator";

inline constexpr OptionTexts kPasswordStringOption = {tarvoxml::passwordstring, "Password", "Password to be verified"};
inline constexpr OptionTexts kLengthOption = {tarvoxml::length, "Length", "Length of Password"};
inline constexpr OptionTexts kReadFromFileOption = {tarvoxml::readfromfile, "Read from diaginfo.ini",
                                                    "Option to read password from a file"};
inline constexpr OptionTexts kDiagInfoPathOption = {tarvoxml::path, "Path", "Path for diaginfo.ini file"};

// VORNDIAGSDEFAULTPASSWORD of the environment or, when that is unset or empty, of the build.
std::string DefaultPassword();

// Compares exactly, and traces the outcome. The empty text is no password, and matches nothing.
bool PasswordsMatch(const std::string& stored, const std::string& expected);

// The key TarvoPassword in the section UNIT of diaginfo.ini, which carries a password from one step of the production
// line to the next.
class PasswordFile {
 public:
  // The empty text means /diaginfo.
  explicit PasswordFile(const std::string& directory);

  // Raises BadParameter when there is no password to read.
  std::string Read() const;
  // Raises BadParameter for a password that the file cannot hold, and FileOpenFailed when it is not written.
  void Write(const std::string& password) const;

 private:
  void TraceName() const;

  std::string name;
};

// The record of a test's EEPROM accesses, appended to a file in the working directory. When the file cannot be opened
// the lines are lost and the test goes on.
class EepromTrace : public std::ofstream {
 public:
  explicit EepromTrace(const char* name);

  void BeginBlock() { *this << "\nReading bytes from Pellam EEPROM: "; }
  void BeginByte(int offset) { *this << "\n  Byte " << offset << ": "; }
  void EndBlock() { MaskedPassword("Current password"); }
  void MaskedPassword(const char* caption);
};
