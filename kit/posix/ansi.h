// Text crosses here between our layer, whose strings are Windows-1252 bytes
// as on Windows, and the system and GTK, which speak UTF-8. The single
// characters of kit/code_page.h are Windows-1252's too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Nothing when a character has no byte in Windows-1252.
std::optional<std::string> AnsiFromUtf8(std::string_view utf8);

// For showing a name the system gave: a character without a Windows-1252
// byte, or a byte that is not UTF-8, shows as "?".
std::string AnsiShownFromUtf8(std::string_view utf8);

// A byte that Windows-1252 leaves undefined shows as "?".
std::string Utf8FromAnsi(std::string_view ansi);

// Windows-1252's letters in lower case, as Windows lowers them in that code
// page: A-Z, À-Þ but ×, Š, Œ, Ž and Ÿ; every other byte as it is.
std::string LowerAnsi(std::string_view ansi);
