// Text crosses here between UTF-8, in which the layer keeps the names the
// system gave it, the system's wide strings, and the ANSI code page of the
// layer's own texts. Wide strings are plain vectors: std::wstring would
// bring the library's whole wide string along.
#pragma once

#include <string>
#include <vector>

using TWideText = std::vector<wchar_t>;  // ends with a zero

TWideText WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const wchar_t* wide);
// A character that the ANSI code page lacks shows as the system's stand-in.
std::string AnsiFromWide(const wchar_t* wide);
