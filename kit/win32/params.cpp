// The command line on Windows: the wide one, split as the C runtime splits
// it but for one rule. A quoted argument whose last character before the
// closing quote is a backslash ("C:\Games\Emu dir\", as batch files write
// "%~dp0") keeps that backslash, where the runtime reads \" as a quote of
// the argument and runs on to the end of the line. No path holds a quote,
// and no option of ours does, so nothing meant is lost.
#include "command_line.h"

#include "kit/params.h"
#include "wide.h"

#include <windows.h>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The program's name: to the first blank outside quotes, without its
// quotes, which may stand anywhere in it ("C:\Games\Emu dir"\Padwright.exe
// as typed in cmd); a backslash is only itself.
const wchar_t* TakeProgramName(const wchar_t* at, TWideText& word)
{
    bool quoted = false;
    for (; *at && (quoted || !IsBlank(*at)); ++at) {
        if (*at == L'"')
            quoted = !quoted;
        else
            word.push_back(*at);
    }
    return at;
}

// Backslashes, and the quote after them if any: 2n before a quote are n and
// the quote is one of the line's; 2n + 1 are n and a quote of the argument,
// unless the argument is quoted and ends there (our rule): then they are
// themselves, and the quote closes it. Backslashes before anything else are
// themselves.
const wchar_t* TakeBackslashes(const wchar_t* at, bool quoted, TWideText& word)
{
    std::size_t count = 0;
    while (at[count] == L'\\')
        ++count;
    const wchar_t* after = at + count;
    bool endsQuotedArgument = quoted && *after == L'"' && (IsBlank(after[1]) || !after[1]);
    if (*after != L'"' || (count % 2 == 1 && endsQuotedArgument)) {
        word.insert(word.end(), count, L'\\');
        return after;
    }
    word.insert(word.end(), count / 2, L'\\');
    if (count % 2 == 0)
        return after;
    word.push_back(L'"');
    return after + 1;
}

const wchar_t* TakeArgument(const wchar_t* at, TWideText& word)
{
    bool quoted = false;
    while (*at && (quoted || !IsBlank(*at))) {
        if (*at == L'\\') {
            at = TakeBackslashes(at, quoted, word);
        } else if (*at == L'"' && quoted && at[1] == L'"') {
            word.push_back(L'"');  // "" inside quotes
            at += 2;
        } else if (*at == L'"') {
            quoted = !quoted;
            ++at;
        } else {
            word.push_back(*at++);
        }
    }
    return at;
}

std::string Utf8Word(TWideText word)
{
    word.push_back(L'\0');
    return Utf8FromWide(word.data());
}

}  // namespace

std::vector<std::string> ReadCommandLine()
{
    const wchar_t* at = GetCommandLineW();
    TWideText word;
    at = TakeProgramName(at, word);
    std::vector<std::string> words{Utf8Word(word)};
    for (;;) {
        while (IsBlank(*at))
            ++at;
        if (!*at)
            return words;
        word.clear();
        at = TakeArgument(at, word);
        words.push_back(Utf8Word(word));
    }
}

bool IsSystemHelpSwitch(const std::string& word) { return word == "/?"; }
