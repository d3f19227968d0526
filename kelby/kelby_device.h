#pragma once

#include <array>
#include <optional>

#include "component/device.h"
#include "component/keywords.h"
#include "kelby/kelbydriver.h"
#include "kelby/packets.h"

// The older remote-management board, of either model.
class KelbyDevice : public Persistable<KelbyDevice, Device> {
 public:
  KelbyDevice() = default;
  explicit KelbyDevice(const std::string& name) : Persistable(name, true) {}

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;
  const char* GetClassName() const override { return kelbyxml::Kelby; }
  void DoID(XmlObject& element, bool catalog) override;

  // True on FAILURE: the ioctl failed, or what came back is no reply to this request. Both begin with a header.
  [[nodiscard]] virtual bool sendRecv(PacketView request, std::span<std::uint8_t> reply);
  // True on success.
  [[nodiscard]] virtual bool resetKelby();

 private:
  // The identification pages. They show a reply whatever its completion code, and nothing for a failed exchange.
  void GetFirmwareID(XmlObject& element);
  void GetLogID(XmlObject& element);
  void GetNicID(XmlObject& element);
  // A page's exchange, through the reply block.
  template <class Reply>
  std::optional<Reply> Ask(const KelbyRequest& request);

  // True when the ioctl succeeded.
  bool Submit(int code, ioctl_arg_type argument) const;

  std::array<std::uint8_t, kBoardLargestReply> replyBlock = {};
  kelbydriver driver;
};
