# The values that a site fixes when it builds the library. docs/settings.md describes them.

set(TCKELBY_VERSION "1.0.0.1A" CACHE STRING "Build version: four numbers, the last followed by a capital letter")
if(NOT TCKELBY_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+[A-Z]$")
  message(FATAL_ERROR "TCKELBY_VERSION must look like 1.0.0.1A")
endif()

set(TCKELBY_ERASE_TOKEN "45524153454e5652" CACHE STRING "The 8 bytes that confirm an NVRAM erase, in hexadecimal")
string(REPEAT "[0-9A-Fa-f]" 16 sixteen_digits)
if(NOT TCKELBY_ERASE_TOKEN MATCHES "^${sixteen_digits}$")
  message(FATAL_ERROR "TCKELBY_ERASE_TOKEN must be 16 hexadecimal digits")
endif()
string(REGEX REPLACE "(..)" "0x\\1, " erase_token_bytes ${TCKELBY_ERASE_TOKEN})

set(VORNDIAGSDEFAULTPASSWORD "quesar" CACHE STRING "The factory-default administrator password, 1 to 24 characters")
string(LENGTH "${VORNDIAGSDEFAULTPASSWORD}" default_password_length)
if(default_password_length EQUAL 0 OR default_password_length GREATER 24)
  message(FATAL_ERROR "VORNDIAGSDEFAULTPASSWORD must have 1 to 24 characters")
endif()
# Written as escapes, so that any character may stand in it.
string(HEX "${VORNDIAGSDEFAULTPASSWORD}" default_password_digits)
string(REGEX REPLACE "(..)" "\\\\x\\1" default_password_escapes ${default_password_digits})

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in generated/build_settings.h)
