#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controller.h"

// Questions about the server. Those that depend on the settings file raise ZelError when that file is of no use.

bool dvmIsFactory();
// True when the diagnostics run from the diagnostics medium.
bool dvmIsDiagsCD();
bool dvmIsMarlow();
std::string dvmGetProductName();
std::string dvmGetScanChainSwitchData();

// The system configuration as XML: the site's own, and the built-in one with an entry for each processor generation.
std::string dvmGetUnprobedDeviceInfo();
std::string dvmGetDefaultDeviceInfo();
ControllerORB* dvmGetControllerORB();
// The site's configuration, for its SYSTEM elements: what each product, named by the key, is fitted with.
std::string dvmGetSysConfXml();

// XML: a structure named pciSummary that holds a structure for each PCI function.
std::string dvmGetPCISummary();
// The double word of that index in a function's configuration space. Raises ZelError when it cannot be read.
std::uint32_t dvmGetPciConfigDWORD(std::uint8_t bus, std::uint8_t device, std::uint8_t function, std::uint8_t index);
// False when the settings hold no name for that identity.
bool dvmGetPCIDeviceName(std::string& name, std::uint16_t vendor, std::uint16_t device, std::uint16_t subVendor,
                         std::uint16_t subDevice);

// The processor's generation, from 1; 0 when there is no processor.
unsigned dvmPellamHWVersion();
bool dvmIsPellamXLController();
// False, with both numbers 0, when the processor does not tell.
bool dvmGetPellamFWRevision(unsigned* major, unsigned* minor);

bool dvmIsIpmiAvailable();
bool dvmIsTarvo2withIPMIAvailable();
// XML: a property for each sensor, with its name as the value and, if it has one, a decimal "reading": the raw value of
// a threshold sensor, the state bits of any other. A sensor that stays silent has "unanswered" instead. Raises ZelError
// when the sensors cannot be listed.
std::string dvmGetIPMISummary();

// One bit for each CPU, as many words as the kernel needs.
using CpuMask = std::vector<unsigned long>;

int dvmGetCurrentCPU();
const CpuMask& dvmGetCpuAvailMask();
// Acts on the calling thread alone.
bool dvmSetTaskAffinity(const CpuMask& mask);
