#pragma once

#include <string>

// True when the file can be opened for reading.
bool FileExists(const std::string& path);

// Lock and unlock a section as long as the file, from the descriptor's position. 0 on success, else -1.
int lockfile(int descriptor);
int unlockfile(int descriptor);

inline constexpr void* DLIB_NONE = nullptr;

// "name" for /some/where/libname.so.2.
std::string GetLibName(const char* path);
// DLIB_NONE, with the loader's error in the trace, when the library cannot be loaded.
void* OpenDynamicLib(const char* file);
void* GetFnAddress(void* library, const char* symbol);
int CloseDynamicLib(void* library);
