// Lines for whoever started the program from a terminal: standard output
// and standard error. The text is the layer's own, converted to what the
// terminal reads; where there is no such stream, the line goes nowhere.
#pragma once

#include <string>

void WriteOutputLine(const std::string& text);
void WriteErrorLine(const std::string& text);
