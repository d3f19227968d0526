#pragma once

// The fixed texts that hosts know devices, tests, options and properties by.

namespace kelbyxml {

// Test names.
inline constexpr const char* connectTest = "ConnectTest";
inline constexpr const char* firmwareTest = "FirmwareTest";
inline constexpr const char* initializeTest = "InitializeTest";
inline constexpr const char* keyboardTest = "KeyboardTest";
inline constexpr const char* logTest = "LogTest";
inline constexpr const char* mouseTest = "MouseTest";
inline constexpr const char* nicTest = "NICTest";
inline constexpr const char* pccardTest = "PCCardTest";
inline constexpr const char* powerTest = "PowerTest";
inline constexpr const char* resetTest = "ResetTest";
inline constexpr const char* selfTest = "SelfTest";
inline constexpr const char* serialTest = "SerialTest";
inline constexpr const char* SelVerifyTest = "SelVerifyTest";
inline constexpr const char* Nk100MacRangeCheckTest = "Nk100MacRangeCheckTest";
inline constexpr const char* Nk100RemoteLoginTest = "Nk100RemoteLoginTest";
inline constexpr const char* NK100SSLKeyVerifyTest = "NK100SSLKeyVerifyTest";

// Option names.
inline constexpr const char* keyboardmousecable = "KeyboardMouseCable";
inline constexpr const char* ethernetcable = "EthernetCable";
inline constexpr const char* externalpowercable = "ExternalPowerCable";
inline constexpr const char* virtualpowercable = "VirtualPowerCable";
inline constexpr const char* virtualconsole16cable = "VirtualConsole16Cable";
inline constexpr const char* virtualconsole30cable = "VirtualConsole30Cable";
inline constexpr const char* ignoreFile = "ignoreFile";
inline constexpr const char* login = "login";

// Values of choice options.
inline constexpr const char* Logged_In = "Logged In";
inline constexpr const char* Not_Logged_In = "Not Logged In";
inline constexpr const char* Included = "Included";
inline constexpr const char* Not_Included = "Not Included";
inline constexpr const char* Enable = "Enable";
inline constexpr const char* Disable = "Disable";
inline constexpr const char* Enabled = "Enabled";

// Device name and class keyword of the board.
inline constexpr const char* Kelby = "Kelby";

// Properties that report a missing driver.
inline constexpr const char* TarvoDriver = "TarvoDriver";
inline constexpr const char* KelbyDriver = "KelbyDriver";

// Firmware pages.
inline constexpr const char* Controller = "Controller";
inline constexpr const char* FirmwareVersion = "FirmwareVersion";
inline constexpr const char* FirmwareDate = "FirmwareDate";
inline constexpr const char* CpldVersion = "CpldVersion";
inline constexpr const char* SerialNumber = "SerialNumber";
inline constexpr const char* ServerDate = "ServerDate";
inline constexpr const char* ServerTime = "ServerTime";

// Status and event-log pages.
inline constexpr const char* Max_Users = "Max Users";
inline constexpr const char* TarvoRemote = "TarvoRemote";
inline constexpr const char* TarvoLoginThreshold = "TarvoLoginThreshold";
inline constexpr const char* PellamPOSTMemory = "PellamPOSTMemory";
inline constexpr const char* PellamPOSTSerialUART = "PellamPOSTSerialUART";
inline constexpr const char* PellamPOSTNvramIF = "PellamPOSTNvramIF";
inline constexpr const char* PellamPOSTNvramWR = "PellamPOSTNvramWR";
inline constexpr const char* PellamPOSTNic = "PellamPOSTNic";
inline constexpr const char* PellamPOSTCPLD = "PellamPOSTCPLD";
inline constexpr const char* PellamPOSTSRAM = "PellamPOSTSRAM";
inline constexpr const char* PellamPOSTEEPROM = "PellamPOSTEEPROM";
inline constexpr const char* PellamPOSTI2C = "PellamPOSTI2C";
inline constexpr const char* PellamPOSTBootBlock = "PellamPOSTBootBlock";
inline constexpr const char* PellamPOSTThread = "PellamPOSTThread";
inline constexpr const char* PellamPOSTRack = "PellamPOSTRack";
inline constexpr const char* PellamPOST = "PellamPOST";
inline constexpr const char* TotalLogEvents = "TotalLogEvents";
inline constexpr const char* LatestLogEntry = "LatestLogEntry";

// Network pages.
inline constexpr const char* ProductName = "ProductName";
inline constexpr const char* NicOption = "NicOption";
inline constexpr const char* DhcpOption = "DhcpOption";
inline constexpr const char* AutoSelectOption = "AutoSelectOption";
inline constexpr const char* AutoSelect = "AutoSelect";
inline constexpr const char* Force10mbOption = "Force10mbOption";
inline constexpr const char* ForceHalfDuplexOption = "ForceHalfDuplexOption";
inline constexpr const char* NicCondition = "NicCondition";
inline constexpr const char* MacAddress = "MacAddress";
inline constexpr const char* MTU = "MTU";
inline constexpr const char* IPAddress = "IPAddress";
inline constexpr const char* SubNetMask = "SubNetMask";
inline constexpr const char* GatewayIP = "GatewayIP";
inline constexpr const char* DNSServerIP = "DNSServerIP";
inline constexpr const char* HTTPPort = "HTTPPort";
inline constexpr const char* TelnetPort = "TelnetPort";
inline constexpr const char* HTTPSPort = "HTTPSPort";
inline constexpr const char* TelnetStatus = "TelnetStatus";
inline constexpr const char* pingStatus = "PingStatus";
inline constexpr const char* httpStatus = "HttpStatus";
inline constexpr const char* NetworkOptions = "NetworkOptions";

// The processor's security page.
inline constexpr const char* MinimumCipherOption = "MinimumCipherOption";
inline constexpr const char* StrongCipherOption = "StrongCipherOption";
inline constexpr const char* SessionTimeout = "SessionTimeout";
inline constexpr const char* PasswordLength = "PasswordLength";
inline constexpr const char* HackerThreshold = "HackerThreshold";
inline constexpr const char* AnonymousIDResponse = "AnonymousIDResponse";

// The processor's configuration page.
inline constexpr const char* TarvoRemoteStatus = "TarvoRemoteStatus";
inline constexpr const char* PostErrorCode = "PostErrorCode";
inline constexpr const char* TarvoOption = "TarvoOption";
inline constexpr const char* KvorOption = "KvorOption";
inline constexpr const char* EmergencyManagementOption = "EmergencyManagementOption";
inline constexpr const char* TelnetOption = "TelnetOption";
inline constexpr const char* RemoteConsoleOption = "RemoteConsoleOption";
inline constexpr const char* ScriptedDeployOption = "ScriptedDeployOption";
inline constexpr const char* PocketPCAccessOption = "PocketPCAccessOption";
inline constexpr const char* SingleSignOnOption = "SingleSignOnOption";
inline constexpr const char* SecureTaskOption = "SecureTaskOption";
inline constexpr const char* TrustCimOption = "TrustCimOption";
inline constexpr const char* ServerConsoleThumbnailsOption = "ServerConsoleThumbnailsOption";
inline constexpr const char* ServerName = "ServerName";
inline constexpr const char* UsbStatus = "UsbStatus";

// The processor's jumper page.
inline constexpr const char* SecurityJumper = "SecurityJumper";

// The IPMI card.
inline constexpr const char* NK100CardPresent = "NK100CardPresent";
inline constexpr const char* NK100Present = "NK100 Present";
inline constexpr const char* ipAddressSource = "ipAddressConfiguration";

// The board's status page.
inline constexpr const char* KelbyRemote = "KelbyRemote";
inline constexpr const char* KelbyLoginThreshold = "KelbyLoginThreshold";
inline constexpr const char* KelbyAuxPower = "KelbyAuxPower";
inline constexpr const char* KelbyExternalPowerCable = "KelbyExternalPowerCable";
inline constexpr const char* KelbyKeyboard = "KelbyKeyboard";
inline constexpr const char* KelbyMouse = "KelbyMouse";
inline constexpr const char* KelbyVideoDisable = "KelbyVideoDisable";
inline constexpr const char* KelbyEMSData = "KelbyEMSData";
inline constexpr const char* KeyboardMode = "KeyboardMode";
inline constexpr const char* CorranPOSTMemory = "CorranPOSTMemory";
inline constexpr const char* CorranPOSTSerialUART = "CorranPOSTSerialUART";
inline constexpr const char* CorranPOSTKeyboardIF = "CorranPOSTKeyboardIF";
inline constexpr const char* CorranPOSTNvramIF = "CorranPOSTNvramIF";
inline constexpr const char* CorranPOSTNvramWR = "CorranPOSTNvramWR";
inline constexpr const char* CorranPOSTNic = "CorranPOSTNic";
inline constexpr const char* CorranPOSTMouse = "CorranPOSTMouse";
inline constexpr const char* CorranPOST = "CorranPOST";
inline constexpr const char* KeyboardMouseCable = "KeyboardMouseCable";
inline constexpr const char* EthernetCable = "EthernetCable";
inline constexpr const char* ExternalCable = "ExternalCable";
inline constexpr const char* Virtual4Cable = "Virtual4Cable";
inline constexpr const char* Virtual16Cable = "Virtual16Cable";
inline constexpr const char* Virtual30Cable = "Virtual30Cable";

}  // namespace kelbyxml

namespace tarvoxml {

// Test names.
inline constexpr const char* initializeTest = "InitializeTest";
inline constexpr const char* logTest = "LogTest";
inline constexpr const char* logClearTest = "LogClearTest";
inline constexpr const char* confirmDnsNameTest = "ConfirmDnsNameTest";
inline constexpr const char* confirmPasswordTest = "ConfirmPasswordTest";
inline constexpr const char* nicMacAddressTest = "NicMacAddressTest";
inline constexpr const char* diagTest = "DiagTest";
inline constexpr const char* readPasswordTest = "ReadPasswordTest";
inline constexpr const char* readSerialNumberTest = "ReadSerialNumberTest";
inline constexpr const char* securityJumperTest = "SecurityJumperTest";
inline constexpr const char* writeSerialNumberTest = "WriteSerialNumberTest";
inline constexpr const char* eraseNvramTest = "EraseNvramTest";
inline constexpr const char* confirmLoginTest = "ConfirmLoginTest";
inline constexpr const char* misclConfigTest = "MisclConfigTest";
inline constexpr const char* writePasswordTest = "WritePasswordTest";
inline constexpr const char* verifySerialNumberTest = "VerifySerialNumberTest";
inline constexpr const char* verifyPasswordTest = "VerifyPasswordTest";
inline constexpr const char* verifyTarvoTagPasswordTest = "VerifyTarvoTagPasswordTest";
inline constexpr const char* logTextTest = "LogTextTest";
inline constexpr const char* firmwareTest = "FirmwareTest";
inline constexpr const char* loopBackTest = "LoopBackTest";
inline constexpr const char* flashEpromTest = "FlashEpromTest";
inline constexpr const char* dvcEngineTest = "DvcEngineTest";
inline constexpr const char* noctilClearLogTest = "NoctilClearLogTest";
inline constexpr const char* noctilLogTest = "NoctilLogTest";
inline constexpr const char* noctilNicLoopbackTest = "NoctilNicLoopbackTest";
inline constexpr const char* bistTest = "BISTTest";
inline constexpr const char* tarvoVerifyLoginTest = "TarvoVerifyLoginTest";
inline constexpr const char* clearTarvoIpTest = "ClearTarvoIpAddressTest";

// Option names.
inline constexpr const char* path = "path";
inline constexpr const char* login = "login";
inline constexpr const char* sntxtonly = "sntxtonly";
inline constexpr const char* length = "length";
inline constexpr const char* scan = "scan";
inline constexpr const char* uppercase = "uppercase";
inline constexpr const char* password = "password";
inline constexpr const char* notquesar = "notquesar";
inline constexpr const char* enable = "enable";
inline constexpr const char* enabled = "enabled";
inline constexpr const char* disable = "disable";
inline constexpr const char* startbyte = "startbyte";
inline constexpr const char* checksumonly = "checksumonly";
inline constexpr const char* serialnumber = "serialnumber";
inline constexpr const char* logtext = "logtext";
inline constexpr const char* included = "included";
inline constexpr const char* flag = "flag";
inline constexpr const char* romrevision = "romrevision";
inline constexpr const char* romyear = "romyear";
inline constexpr const char* rommonth = "rommonth";
inline constexpr const char* romday = "romday";
inline constexpr const char* rom2revision = "rom2revision";
inline constexpr const char* rom2year = "rom2year";
inline constexpr const char* rom2month = "rom2month";
inline constexpr const char* rom2day = "rom2day";
inline constexpr const char* file = "file";
inline constexpr const char* testtime = "testtime";
inline constexpr const char* numberofpackets = "numberofpackets";
inline constexpr const char* timeoutseconds = "timeoutseconds";
inline constexpr const char* macloopback = "macloopback";
inline constexpr const char* backphyloopback = "backphyloopback";
inline constexpr const char* frontphyloopback = "frontphyloopback";
inline constexpr const char* backexternalportloopback = "backexternalportloopback";
inline constexpr const char* frontexternalportloopback = "frontexternalportloopback";
inline constexpr const char* uartaloopback = "uartaloopback";
inline constexpr const char* uartbloopback = "uartbloopback";
inline constexpr const char* sntxt = "sntxt";
inline constexpr const char* writetofile = "writetofile";
inline constexpr const char* readfromfile = "readfromfile";
inline constexpr const char* comparetofile = "comparetofile";
inline constexpr const char* clearlog = "clearlog";
inline constexpr const char* controller = "controller";
inline constexpr const char* desc = "desc";
inline constexpr const char* baudrate = "baudrate";
inline constexpr const char* checkerrors = "checkErrors";
inline constexpr const char* passwordstring = "passwordString";

// Values of the baud-rate option.
inline constexpr const char* baud115200 = "Baud115200";
inline constexpr const char* baud19200 = "Baud19200";
inline constexpr const char* baud38400 = "Baud38400";
inline constexpr const char* baud57600 = "Baud57600";
inline constexpr const char* baud9600 = "Baud9600";

// Device names and class keywords.
inline constexpr const char* Tarvo = "Tarvo";
inline constexpr const char* pellamtarvo = "PELLAMTarvo";
inline constexpr const char* pellamxl = "PELLAMXL";
inline constexpr const char* pellamcontroller = "PellamController";
inline constexpr const char* tarvoDevice = "tarvoDevice";
inline constexpr const char* noctil = "Noctil";
inline constexpr const char* noctilDevice = "NoctilDevice";

}  // namespace tarvoxml
