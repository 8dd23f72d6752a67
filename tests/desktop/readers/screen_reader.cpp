/*
 * Runs the accessible-tree helper as a separate process for each request and turns the lines it
 * prints into a tree that tests can search. The tree's queries hand out pointers to objects that
 * it owns, so those pointers must not outlive it. Requests to set a text or do an action name an
 * object by its path alone, so they rely on the tree still matching the program. The helper's exit
 * code decides between a result, another try, "not listed" and failure.
 */
#include "readers/screen_reader.h"

#include "session/child_process.h"
#include "cases/project_files.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace {

// The helper's exit codes: no application of the process is on the bus;
// an object went while it read (read again).
const int NotListed = 3, Changed = 5;
// If the tree still changes during the fifth read, Read throws as for other failures.
const int ReadAttempts = 5;
// A call through the bus; generous, as every wait here.
const TSeconds CallTimeout = 60s;

// Starts with one field, so n tabs give n + 1 fields, empty ones included. An escaped tab or line
// end is put back as a character of its field and does not split it; a lone backslash at the end
// of the line is kept.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            fields.emplace_back();
        } else if (line[i] == '\\' && i + 1 < line.size()) {
            char escaped = line[++i];
            fields.back() += escaped == 't' ? '\t' : escaped == 'n' ? '\n' : escaped;
        } else {
            fields.back() += line[i];
        }
    }
    return fields;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    // getline yields no part after a final separator and none for an empty text. So the last line
    // end of the helper's output makes no extra object, and an empty list of labels stays empty.
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

std::optional<TExtents> ParsedExtents(const std::string& field)
{
    std::vector<std::string> numbers = Split(field, ',');
    // "10,20,300,40" gives left 10, top 20, width 300 and height 40. An empty field has no parts
    // and means no extents; four parts that are not numbers make stoi throw.
    if (numbers.size() != 4)
        return std::nullopt;
    return TExtents{std::stoi(numbers[0]), std::stoi(numbers[1]), std::stoi(numbers[2]),
                    std::stoi(numbers[3])};
}

TAccessible Parsed(const std::string& line)
{
    std::vector<std::string> fields = Fields(line);
    // An object's text may hold tabs and line ends only in escaped form, or the count of seven
    // would not come out.
    if (fields.size() != 7)
        throw std::runtime_error("not a line of accessible-tree: \"" + line + "\"");
    return {fields[0], fields[1], fields[2], ParsedExtents(fields[3]), fields[4] == "1",
            Split(fields[5], ','), fields[6]};
}

bool Within(const TAccessible& object, const TAccessible& ancestor)
{
    // The dot keeps siblings apart: "0.1" is an ancestor of "0.1.2" but not of "0.10". The
    // application's empty path gives an empty prefix, which matches every object but the
    // application itself.
    std::string prefix = ancestor.Path.empty() ? "" : ancestor.Path + ".";
    return object.Path.size() > prefix.size() && object.Path.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

const std::vector<std::string> EditRoles = {"text", "entry"};

const TAccessible* TAccessibleTree::At(const std::string& path) const
{
    auto found = std::find_if(objects_.begin(), objects_.end(),
                              [&](const TAccessible& object) { return object.Path == path; });
    return found == objects_.end() ? nullptr : &*found;
}

std::vector<const TAccessible*> TAccessibleTree::Windows() const
{
    std::vector<const TAccessible*> windows;
    // A window's path is a single index: "0" counts, while "0.3" lies deeper and "" is the
    // application.
    for (const TAccessible& object : objects_)
        if (!object.Path.empty() && object.Path.find('.') == std::string::npos)
            windows.push_back(&object);
    return windows;
}

std::vector<const TAccessible*> TAccessibleTree::Showing(const TAccessible& window,
                                                         const std::vector<std::string>& roles) const
{
    std::vector<const TAccessible*> found;
    for (const TAccessible& object : objects_)
        if (object.Showing && Within(object, window) &&
            std::find(roles.begin(), roles.end(), object.Role) != roles.end())
            found.push_back(&object);
    return found;
}

const TAccessible* TAccessibleTree::Only(const TAccessible& window, const std::string& role,
                                         const std::string& name) const
{
    std::vector<const TAccessible*> named;
    for (const TAccessible* object : Showing(window, {role}))
        if (object->Name == name)
            named.push_back(object);
    // Several matches give nullptr just as none does, so a caller never acts on an arbitrary one
    // of them.
    return named.size() == 1 ? named.front() : nullptr;
}

std::string TAccessibleTree::Listing() const
{
    std::string listing;
    for (const TAccessible& object : objects_) {
        listing += "\n  [" + object.Path + "] " + object.Role + " \"" + object.Name + "\"";
        if (object.Extents)
            listing += " at " + std::to_string(object.Extents->Left) + "," +
                       std::to_string(object.Extents->Top) + " " +
                       std::to_string(object.Extents->Width) + "x" +
                       std::to_string(object.Extents->Height);
        if (!object.Showing)
            listing += " (not showing)";
    }
    return listing;
}

int TScreenReader::Run(const std::vector<std::string>& arguments, std::string* output) const
{
    std::vector<std::string> command = {"/usr/bin/python3", InProject(PADWRIGHT_ACCESSIBLE_TREE)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    TRunResult run = RunToEnd({command, environment_, {}, -1}, CallTimeout);
    // Filled whatever the exit code, so that Read can quote it in its error; null when the caller
    // needs only the code.
    if (output)
        *output = run.Output;
    return run.ExitCode;
}

std::optional<TAccessibleTree> TScreenReader::Read() const
{
    std::string output;
    // Starting from Changed lets the loop run the first time; after that only this code causes
    // another try.
    int code = Changed;
    for (int attempt = 0; attempt < ReadAttempts && code == Changed; ++attempt)
        code = Run({"read", std::to_string(program_)}, &output);
    // Not an error: a program that has just started may not be on the bus yet, and ReadUntil goes
    // on asking.
    if (code == NotListed)
        return std::nullopt;
    if (code != 0)
        throw std::runtime_error("accessible-tree read failed: exit code " + std::to_string(code) +
                                 ", output \"" + output + "\"");
    std::vector<TAccessible> objects;
    for (const std::string& line : Split(output, '\n'))
        objects.push_back(Parsed(line));
    return TAccessibleTree(std::move(objects));
}

std::optional<TAccessibleTree> TScreenReader::ReadUntil(
    const std::function<bool(const TAccessibleTree&)>& holds, TSeconds timeout) const
{
    std::optional<TAccessibleTree> tree;
    WaitUntil(
        [&] {
            std::optional<TAccessibleTree> now = Read();
            // A read that finds nothing listed leaves the earlier tree in place. The caller thus
            // still gets the last tree of a program that has gone, and `holds` may be asked about
            // the same tree again.
            if (now)
                tree = std::move(now);
            return tree && holds(*tree);
        },
        timeout);
    return tree;
}

bool TScreenReader::SetTexts(const std::vector<std::pair<const TAccessible*, std::string>>& texts) const
{
    std::vector<std::string> arguments = {"set-text", std::to_string(program_)};
    // All pairs go into one run of the helper, path before text: set-text, the process id, "0.3",
    // "abc", "0.4", "def". Any exit code but 0 counts as a refusal, so the result does not tell
    // which object caused it.
    for (const auto& [object, text] : texts) {
        arguments.push_back(object->Path);
        arguments.push_back(text);
    }
    return Run(arguments, nullptr) == 0;
}

bool TScreenReader::Act(const TAccessible& object, const std::string& action) const
{
    // Here too, any exit code but 0 is reported as a refusal, including that of a program no
    // longer listed.
    return Run({"act", std::to_string(program_), object.Path, action}, nullptr) == 0;
}
