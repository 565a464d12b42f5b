// UTF-8 and UTF-16 (the Windows API's text), one into the other. Windows
// builds only: defined in fichiers_windows.cpp.
#pragma once

#include <string>
#include <string_view>

std::wstring en_utf16(std::string_view utf8);
std::string en_utf8(std::wstring_view utf16);
