// Single characters of the code page in which the layer keeps its texts:
// the ANSI code page on Windows, Windows-1252 on Linux.
#pragma once

#include <optional>
#include <string>

// The byte of the one character that `text` holds, `text` as ParamStr gives
// an argument; nothing when it holds none, more than one, or one that the
// code page lacks or spells with more than one byte.
std::optional<char> CodePageCharacter(const std::string& text);

// Whether `byte` is a character of the code page that shows when printed:
// not a control, not a space, not a byte the page leaves undefined or one
// that only begins a character.
bool IsPrintable(char byte);

// `text`, as ParamStr gives an argument, in the layer's text for a message:
// a character that the code page lacks shows as "?", never as a look-alike
// ("e" for "é").
std::string CodePageText(const std::string& text);
