#pragma once

#include <exception>
#include <string>

#include "platform/xml/xml_object.h"

// Something to tell the user that does not fail the operation.
class ZelWarning : public std::exception {
 public:
  ZelWarning(std::string caption, std::string text);

  const std::string& GetCaption() const { return caption; }
  const char* what() const noexcept override { return caption.c_str(); }

  virtual XmlObject ToXml() const;
  std::string GetXml() const { return ToXml().GetXmlString(); }

 protected:
  std::string caption;
  std::string text;
};

// A failure with a message for the user.
class ZelError : public ZelWarning {
 public:
  explicit ZelError(std::string message, std::string detail = {}, std::string note = {});

  // Says where the error arose; the two texts make its error code.
  ZelError& CrossReference(const std::string& first, const std::string& second);
  XmlObject ToXml() const override;

 private:
  std::string note;
  std::string errorCode;
};

// A value from the host that cannot be accepted.
class FrontendError : public ZelError {
 public:
  FrontendError(std::string caption, std::string text) : ZelError(std::move(caption), std::move(text)) {}
};

// A request that the hardware did not get, did not answer or refused. The detail names the request.
class CommunicationError : public ZelError {
 public:
  explicit CommunicationError(std::string detail) : ZelError("Communication Error", std::move(detail)) {}
};
