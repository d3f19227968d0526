#include "noctil/noctil_base_test.h"

void NoctilBaseTest::DescribeFor(int deviceType, const Wordings& wordings, Capabilities flags) {
  const bool isProcessor = deviceType == kIntegratedNoctil || deviceType == kIntegratedNoctil2;
  const Wording& wording = deviceType == kNk100Card ? wordings.card : isProcessor ? wordings.processor : wordings.other;
  Describe(wording.caption, wording.description, flags);
}
