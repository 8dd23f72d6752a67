/*
 * Turns the clipboard's copy of message boxes back into captions, texts and buttons. The copy is
 * cut into lines, which one shared index then consumes box after box. A departure from the form
 * rejects the whole copy, while an empty copy gives an empty list.
 */
#include "readers/message_box.h"

namespace {

const std::string Rule = "---------------------------";
const std::string LineEnd = "\r\n";

std::optional<std::vector<std::string>> Lines(const std::string& copy)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = copy.find(LineEnd, start)) != std::string::npos;
         start = end + LineEnd.size())
        lines.push_back(copy.substr(start, end - start));
    if (start != copy.size())
        return std::nullopt;  // a last line without its end
    return lines;
}

}  // namespace

std::optional<std::vector<TMessageBox>> ParseMessageBoxes(const std::string& copy)
{
    auto lines = Lines(copy);
    if (!lines)
        return std::nullopt;
    std::vector<TMessageBox> boxes;
    std::size_t i = 0;
    // False both at a rule and at the end of the lines; only at a rule does `into` hold Rule,
    // which the check after the text relies on.
    auto take = [&](std::string& into) {
        if (i >= lines->size())
            return false;
        into = (*lines)[i++];
        return into != Rule;
    };
    auto rule = [&] { return i < lines->size() && (*lines)[i++] == Rule; };
    while (i < lines->size()) {
        TMessageBox box;
        if (!rule() || !take(box.Caption) || !rule())
            return std::nullopt;
        // The text may run over several lines.
        std::string line;
        // Lines "a", "b" and a rule give "a\r\nb"; the failing take has already consumed the rule.
        for (bool first = true; take(line); first = false)
            box.Text += (first ? "" : LineEnd) + line;
        if (line != Rule || !take(box.Buttons) || !rule())
            return std::nullopt;
        boxes.push_back(box);
    }
    return boxes;
}
