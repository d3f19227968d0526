#pragma once

#include "framework/test.h"

// Confirms that a remote user is, or is not, logged into the card over its LAN channel.
class NK100ConfirmLoginTest : public Persistable<NK100ConfirmLoginTest, Test> {
 public:
  NK100ConfirmLoginTest() = default;
  explicit NK100ConfirmLoginTest(Device* device);

  bool DoRun(const XmlObject& run) override;

 private:
  void DescribeOptions(XmlObject& element) const override;
  // Raises CommunicationError when the card cannot tell.
  bool CheckForRemoteLogin() const;
};
