// Lines for whoever started the program from a terminal: standard output
// and standard error. The text is the layer's own, converted to what the
// terminal reads; where there is no such stream, the line goes nowhere.
#pragma once

#include <string>

// Raises EOutputError when standard output is there but does not take the
// whole line (a full disk, a closed descriptor): what it printed is lost.
void WriteOutputLine(const std::string& text);
// A line that standard error does not take goes nowhere: there is nowhere
// left to say so.
void WriteErrorLine(const std::string& text);
