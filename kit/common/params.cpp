#include "kit/params.h"

#include "command_line.h"

// Read afresh each time: a program asks for its few arguments once.
int ParamCount()
{
    std::size_t words = ReadCommandLine().size();
    return words > 0 ? static_cast<int>(words) - 1 : 0;
}

std::string ParamStr(int index)
{
    std::vector<std::string> words = ReadCommandLine();
    return index >= 0 && index < static_cast<int>(words.size()) ? words[index] : std::string();
}
