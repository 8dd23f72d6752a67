// The command line on Windows: the wide one, split as every Windows program
// splits it (see command_line_words.h).
#include "command_line.h"
#include "command_line_words.h"

#include "wide.h"

#include <windows.h>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The program's name: no escapes, and a quote only ends a quoted one.
const wchar_t* ProgramName(const wchar_t* s, TWideText& word)
{
    if (*s == L'"') {
        for (++s; *s && *s != L'"'; ++s)
            word.push_back(*s);
        return *s ? s + 1 : s;
    }
    for (; *s && !IsBlank(*s); ++s)
        word.push_back(*s);
    return s;
}

// One word from `s`; returns where it ended. Backslashes count only before
// a quote: 2n and a quote give n and a grouping quote, 2n+1 give n and the
// quote itself. Of a run of quotes, every third one is kept, and a group
// ends after the second, as CommandLineToArgvW has it.
const wchar_t* NextWord(const wchar_t* s, TWideText& word)
{
    int quotes = 0;  // of the run so far, modulo 3; odd: within a group
    std::size_t backslashes = 0;
    for (; *s && !(IsBlank(*s) && quotes == 0); ++s) {
        if (*s == L'\\') {
            word.push_back(*s);
            ++backslashes;
            continue;
        }
        if (*s != L'"') {
            word.push_back(*s);
            backslashes = 0;
            continue;
        }
        word.resize(word.size() - backslashes / 2);
        if (backslashes % 2)
            word.back() = L'"';
        else
            ++quotes;
        backslashes = 0;
        for (; s[1] == L'"'; ++s)
            if (++quotes == 3) {
                word.push_back(L'"');
                quotes = 0;
            }
        if (quotes == 2)
            quotes = 0;
    }
    return s;
}

std::string Utf8Of(TWideText& word)
{
    word.push_back(L'\0');
    return Utf8FromWide(word.data());
}

}  // namespace

std::vector<std::string> WordsOfCommandLine(const wchar_t* line)
{
    TWideText word;
    const wchar_t* s = ProgramName(line, word);
    std::vector<std::string> words{Utf8Of(word)};
    for (;;) {
        while (IsBlank(*s))
            ++s;
        if (!*s)
            return words;
        word.clear();
        s = NextWord(s, word);
        words.push_back(Utf8Of(word));
    }
}

std::vector<std::string> ReadCommandLine() { return WordsOfCommandLine(GetCommandLineW()); }
