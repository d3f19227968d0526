#include <iostream>

#include "platform/ipmi/ipmi_controller.h"

// Usage: ipmi-request NETFN COMMAND [BYTE...], all in hexadecimal. Prints the completion code and the reply's data.
int main(int argc, char** argv) {
  std::vector<std::uint8_t> bytes(argc - 1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!StringParseUtility::StringToValue(argv[i + 1], bytes[i], 16)) return 2;
  }
  if (bytes.size() < 2) return 2;

  IpmiResponse response;
  if (!IpmiController().SendRequest({{bytes[0], bytes[1], ""}, {bytes.begin() + 2, bytes.end()}}, response)) return 1;
  std::cout << strprintf("%02x", response.completionCode);
  for (const std::uint8_t byte : response.data) std::cout << strprintf(" %02x", byte);
  std::cout << '\n';
  return 0;
}
