/*
 * Sets the console's output code page to UTF-8 and later restores it, with saved_ staying 0 unless
 * the switch succeeded.
 */
#include "console.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace lossless {

#if defined(_WIN32)
namespace {

bool IsConsole(DWORD standard_handle) {
  DWORD mode = 0;
  const HANDLE handle = GetStdHandle(standard_handle);
  return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
         GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

Utf8Console::Utf8Console() {
  if (!IsConsole(STD_OUTPUT_HANDLE) && !IsConsole(STD_ERROR_HANDLE)) return;
  const UINT current = GetConsoleOutputCP();
  if (current == 0 || current == CP_UTF8) return;
  if (SetConsoleOutputCP(CP_UTF8) != 0) saved_ = current;
}

Utf8Console::~Utf8Console() {
  if (saved_ != 0) SetConsoleOutputCP(saved_);
}

bool ConsoleOwnedAlone() {
  DWORD processes[2];
  // With more processes the call returns the number of slots needed, and 0 on failure, so two
  // slots suffice to tell 1 apart.
  return GetConsoleProcessList(processes, 2) == 1;
}

#else

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

bool ConsoleOwnedAlone() { return false; }

#endif

}  // namespace lossless
