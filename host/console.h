#pragma once

#include <optional>
#include <string>

#include "platform/xml/xml_object.h"

// Writes a reply to standard output for a person to read. Tests are listed with their options when `inDetail`.
void PrintReply(const XmlObject& reply, bool inDetail);

// Writes a progress event to standard error. On a terminal it is drawn in place, and stays until the next or until
// EraseProgress.
void PrintEvent(const XmlObject& event);
void EraseProgress();

// Puts a prompt to the operator. Nothing when the input ends before there is an answer.
std::optional<std::string> AskOperator(const XmlObject& prompt);
