// The words of a wide command line, in UTF-8, split by the rules of
// CommandLineToArgvW: the program's name ends at the first blank, or at
// the next quote when it starts with one; then blanks part the words,
// quotes group them, and backslashes escape only the quotes they precede.
// Done here rather than by shell32, which the program would load at start,
// with the two libraries it brings, for this alone (about 0.9 MiB of memory
// under Wine; see docs/benchmarks.md). An empty line gives one empty name.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> WordsOfCommandLine(const wchar_t* line);
