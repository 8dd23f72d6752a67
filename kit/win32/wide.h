// Text crosses here between UTF-8, in which the layer keeps the names the
// system gave it, the system's wide strings, and the ANSI code page of the
// layer's own texts. Wide strings are plain vectors: std::wstring would
// bring the library's whole wide string along.
#pragma once

#include <optional>
#include <string>
#include <vector>

using TWideText = std::vector<wchar_t>;  // ends with a zero

TWideText WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const wchar_t* wide);
// A character that the ANSI code page lacks shows as "?", never as a
// look-alike.
std::string AnsiFromWide(const wchar_t* wide);
TWideText WideFromAnsi(const std::string& ansi);

// The `length` UTF-16 units at `wide` in `codePage`, one byte for each: every
// character converted without best fit ("e" for an "é" the page lacks) and
// converting back to itself. Nothing when any character is not one byte of
// that page (two of a UTF-8 or DBCS page, or none).
std::optional<std::string> AnsiFromWideExactly(unsigned codePage, const wchar_t* wide, int length);
