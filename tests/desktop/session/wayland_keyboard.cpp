/*
 * Turns chords of key names into evdev codes and sends each press and release as a line of text
 * over a Unix stream socket. Every request waits for its one-line answer before the next goes out,
 * so requests and answers stay paired on the one descriptor. A failed connection, an unknown name
 * or a refused key throws std::runtime_error.
 */
#include "session/wayland_keyboard.h"

#include "session/unix_socket.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

#include <linux/input-event-codes.h>
#include <unistd.h>

namespace {

// The evdev keys of a US keyboard, by the keysym each types (unshifted).
const std::map<std::string, unsigned>& Keys()
{
    // Unshifted names only: a capital A is "shift+a", and "A" itself is not found.
    static const std::map<std::string, unsigned> keys = {
        {"a", KEY_A}, {"b", KEY_B}, {"c", KEY_C}, {"d", KEY_D}, {"e", KEY_E}, {"f", KEY_F},
        {"g", KEY_G}, {"h", KEY_H}, {"i", KEY_I}, {"j", KEY_J}, {"k", KEY_K}, {"l", KEY_L},
        {"m", KEY_M}, {"n", KEY_N}, {"o", KEY_O}, {"p", KEY_P}, {"q", KEY_Q}, {"r", KEY_R},
        {"s", KEY_S}, {"t", KEY_T}, {"u", KEY_U}, {"v", KEY_V}, {"w", KEY_W}, {"x", KEY_X},
        {"y", KEY_Y}, {"z", KEY_Z}, {"1", KEY_1}, {"2", KEY_2}, {"3", KEY_3}, {"4", KEY_4},
        {"5", KEY_5}, {"6", KEY_6}, {"7", KEY_7}, {"8", KEY_8}, {"9", KEY_9}, {"0", KEY_0},
        {"space", KEY_SPACE}, {"apostrophe", KEY_APOSTROPHE}, {"grave", KEY_GRAVE},
        {"Tab", KEY_TAB}, {"Return", KEY_ENTER}, {"BackSpace", KEY_BACKSPACE},
        {"Escape", KEY_ESC}, {"Left", KEY_LEFT}, {"Right", KEY_RIGHT}, {"Up", KEY_UP},
        {"Down", KEY_DOWN}, {"Home", KEY_HOME}, {"End", KEY_END},
        {"Multi_key", KEY_RIGHTALT},  // compose:ralt
        {"shift", KEY_LEFTSHIFT}, {"ctrl", KEY_LEFTCTRL}, {"alt", KEY_LEFTALT}, {"super", KEY_LEFTMETA},
    };
    return keys;
}

unsigned Code(const std::string& name)
{
    auto key = Keys().find(name);
    if (key == Keys().end())
        throw std::runtime_error("no key named " + name + " on the Wayland keyboard");
    return key->second;
}

}  // namespace

TWaylandKeyboard::TWaylandKeyboard(const std::filesystem::path& socket) : fd_(ConnectUnixSocket(socket))
{
    // errno is still connect's here, since ConnectUnixSocket restores it after closing its
    // descriptor.
    if (fd_ < 0)
        throw std::runtime_error("no weston keyboard at " + socket.string() + ": " + std::strerror(errno));
}

TWaylandKeyboard::~TWaylandKeyboard()
{
    if (fd_ >= 0)
        close(fd_);
}

// One line each way: weston has handed the key to its client when it answers.
std::string TWaylandKeyboard::Ask(const std::string& request)
{
    std::string line = request + "\n";
    if (write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("weston's keyboard went");
    std::string answer;
    char c = 0;
    // One byte at a time, so nothing after the newline is taken from the stream.
    while (read(fd_, &c, 1) == 1 && c != '\n')
        answer += c;
    // c holds the last byte read, or 0 if none came: anything but a newline means the answer was
    // cut short.
    if (c != '\n')
        throw std::runtime_error("weston's keyboard went");
    return answer;
}

void TWaylandKeyboard::Key(unsigned code, bool pressed)
{
    if (Ask("key " + std::to_string(code) + (pressed ? " 1" : " 0")) != "ok")
        throw std::runtime_error("weston's keyboard refused a key");
}

void TWaylandKeyboard::Press(const std::string& chord)
{
    std::vector<unsigned> codes;
    std::size_t from = 0;
    for (;;) {
        std::size_t plus = chord.find('+', from);
        // For "shift+Tab" this takes 5 characters from 0, then all from 6. An empty part, as in
        // "shift+", throws in Code.
        codes.push_back(Code(chord.substr(from, plus == std::string::npos ? plus : plus - from)));
        if (plus == std::string::npos)
            break;
        from = plus + 1;
    }
    // All names are resolved by now, so an unknown one throws before any key is down.
    for (unsigned code : codes)
        Key(code, true);
    // Released in reverse, so that modifiers are held until the key is up.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        Key(*code, false);
}

bool TWaylandKeyboard::Focused() { return Ask("focus") == "yes"; }
