// What a screen reader finds of a running program through AT-SPI, and what
// it can do there: read the tree of accessible objects, set a text, do an
// action. Each call runs tests/desktop/readers/accessible-tree (pyatspi, the
// library under Orca) on the tests' session bus.
#pragma once

#include "session/poll.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// Where an object stands, relative to its window.
struct TExtents {
    int Left, Top, Width, Height;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
};

struct TAccessible {
    std::string Path;  // child indices from the application: "0.3"; "" is the application
    std::string Role;  // AT-SPI's role name: "dialog", "text", "push button"
    std::string Name;
    std::optional<TExtents> Extents;  // none without a component
    bool Showing = false;
    std::vector<std::string> LabelledBy;  // paths
    std::string Text;  // of its text interface
};

class TAccessibleTree {
public:
    explicit TAccessibleTree(std::vector<TAccessible> objects) : objects_(std::move(objects)) {}

    const TAccessible* At(const std::string& path) const;
    // The application's own windows, shown or not.
    std::vector<const TAccessible*> Windows() const;
    // The objects of `window` on screen whose role is one of `roles`.
    std::vector<const TAccessible*> Showing(const TAccessible& window,
                                            const std::vector<std::string>& roles) const;
    // The window's object of `role` named `name`, on screen; nothing unless
    // there is exactly one.
    const TAccessible* Only(const TAccessible& window, const std::string& role,
                            const std::string& name) const;
    // Every object, one per line, for messages.
    std::string Listing() const;

private:
    std::vector<TAccessible> objects_;
};

// An edit box as AT-SPI names its role: GTK 3's entries are "text", newer
// toolkits' "entry"; a screen reader reads both as an edit box.
extern const std::vector<std::string> EditRoles;

class TScreenReader {
public:
    // Reads the program of process `program` on the bus of `environment`.
    TScreenReader(std::map<std::string, std::string> environment, pid_t program)
        : environment_(std::move(environment)), program_(program)
    {
    }

    // The program's objects, or nothing while it is not listed on the bus.
    std::optional<TAccessibleTree> Read() const;
    // Reads until `holds` is true of what it read, for at most `timeout`;
    // the last tree read, or nothing if the program was never listed.
    std::optional<TAccessibleTree> ReadUntil(const std::function<bool(const TAccessibleTree&)>& holds,
                                             TSeconds timeout) const;
    // Each object's text through its editable-text interface, in order;
    // false if one refused.
    bool SetTexts(const std::vector<std::pair<const TAccessible*, std::string>>& texts) const;
    // The object's action of that name ("click"); false if refused.
    bool Act(const TAccessible& object, const std::string& action) const;

private:
    int Run(const std::vector<std::string>& arguments, std::string* output) const;

    std::map<std::string, std::string> environment_;
    pid_t program_;
};
