/*
 * Answers requests for the CLIPBOARD with a fixed UTF-8 text, as a list of targets, as UTF-8 or as
 * Latin-1. The selection server's thread calls Answer, which writes the requestor's property,
 * sends the reply and then raises the atomic counters. PasteInto watches those counters to learn
 * whether a paste fetched the text.
 */
#include "session/clipboard_owner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <utility>

namespace {

// For programs that ask for Latin-1: what it can hold, "?" for the rest.
std::string Latin1(const std::string& utf8)
{
    std::string latin1;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            latin1 += static_cast<char>(byte);
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size()) {
            // Lead bytes C2 and C3 cover U+0080 to U+00FF. For é, C3 A9: C3 gives 3 << 6 = C0, A9
            // gives 29, together E9.
            latin1 += static_cast<char>(((byte & 0x03) << 6) | (utf8[++i] & 0x3F));
        } else {
            latin1 += '?';
            // Skips the continuation bytes, so that a longer character becomes a single "?": E2 82
            // AC (€) gives one, not three.
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80)
                ++i;
        }
    }
    return latin1;
}

}  // namespace

TClipboardOwner::TClipboardOwner(const std::string& display, std::string text)
    : selection_(display, "CLIPBOARD"), x_(selection_.Display()), text_(std::move(text))
{
    selection_.Serve([this](const XEvent& request) { Answer(request); });
}

// Ends the thread while text_ and the counters that Answer uses still exist.
TClipboardOwner::~TClipboardOwner() { selection_.Stop(); }

void TClipboardOwner::Answer(const XEvent& event)
{
    const XSelectionRequestEvent& request = event.xselectionrequest;
    Atom targets = XInternAtom(x_, "TARGETS", False);
    Atom utf8 = XInternAtom(x_, "UTF8_STRING", False);
    Atom text = XInternAtom(x_, "TEXT", False);
    // Old clients name no property: the target stands for it.
    Atom property = request.property != None ? request.property : request.target;
    if (request.target == targets) {
        Atom offered[] = {targets, utf8, XA_STRING, text};
        // Xlib takes format 32 data as an array of longs, which Atom is, whatever the size of a
        // long.
        XChangeProperty(x_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(offered), 4);
    } else if (request.target == utf8 || request.target == text) {
        // TEXT leaves the encoding to the owner, so the property's type names it: UTF8_STRING.
        XChangeProperty(x_, request.requestor, property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text_.data()),
                        static_cast<int>(text_.size()));
    } else if (request.target == XA_STRING) {
        std::string latin1 = Latin1(text_);
        XChangeProperty(x_, request.requestor, property, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(latin1.data()),
                        static_cast<int>(latin1.size()));
    } else {
        property = None;  // a form we do not offer
    }
    // Counted once the server has the answer (Reply waits for it).
    selection_.Reply(event, property);
    // Raised before answered_, so whoever sees the request counted also sees its text counted. A
    // request for the targets counts as answered but gives no text.
    if (property != None && request.target != targets)
        ++textsGiven_;
    ++answered_;
}

bool PasteInto(TDesktop& desktop, const TClipboardOwner& owner, TSeconds patience)
{
    const TSeconds moment = 2s;
    // Counts from the owner's creation, so the owner should be one that nothing has fetched text
    // from yet.
    auto fetched = [&] { return owner.TextsGiven() > 0; };
    desktop.Press("ctrl+v");
    // The second wait gets the full patience again: with 10 s, the whole call may take about 12.
    if (WaitUntil(fetched, std::min(moment, patience)))
        return true;
    desktop.Press("ctrl+v");
    return WaitUntil(fetched, patience);
}
