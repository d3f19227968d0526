#include "tarvo/tests/baud_rate.h"

#include "component/keywords.h"
#include "framework/failures.h"
#include "framework/options.h"
#include "platform/translator.h"

namespace {

constexpr std::pair<OptionTexts, std::uint8_t> kRates[] = {
    {{tarvoxml::baud115200, "115200", "115200 Baud"}, 4}, {{tarvoxml::baud57600, "57600", "57600 Baud"}, 3},
    {{tarvoxml::baud38400, "38400", "38400 Baud"}, 2},    {{tarvoxml::baud19200, "19200", "19200 Baud"}, 1},
    {{tarvoxml::baud9600, "9600", "9600 Baud"}, 0},
};

}  // namespace

void BaudRateParameter::Describe() {
  Set(tarvoxml::baudrate, Translate("Baud Rate"), Translate("Baud Rate"), tarvoxml::baud115200);
  for (const auto& [rate, code] : kRates) AddOption(rate.name, Translate(rate.caption), Translate(rate.description));
}

std::uint8_t BaudRateParameter::Code() const {
  for (const auto& [rate, code] : kRates) {
    if (GetValue() == rate.name) return code;
  }
  throw BadParameter();
}
