#pragma once

#include <vector>

#include "platform/xml/xml_object.h"

// The entries of an event-log dump that no entry of an ignore file matches, in their order. An ignore entry that tells
// analog from discrete sensors needs the sensor list, and raises CommunicationError when that cannot be read.
std::vector<const XmlObject*> UnfilteredEntries(const std::vector<const XmlObject*>& logEntries,
                                                const std::vector<const XmlObject*>& ignoreEntries);
