// The Win32 side of forms and controls: a form is a top-level window of our
// own class, each control a child window of a system class (STATIC, EDIT,
// BUTTON). The form does its own keyboard navigation instead of the dialog
// manager's, because its tab order is not the order of creation.
#pragma once

#include "kit/forms.h"
#include "kit/rules.h"

#include <windows.h>

#include <string>
#include <vector>

enum class TControlKind { Label, Edit, Button };

struct TControl::TNative {
    TNative(TForm& owner, TControlKind kind, int tabOrder);
    ~TNative();
    TNative(const TNative&) = delete;
    TNative& operator=(const TNative&) = delete;

    TForm::TNative& Form;
    TControlKind Kind;
    int TabOrder;             // -1: never takes the focus
    int Id;                   // the child window's ID, never IDOK or IDCANCEL
    HWND Handle = nullptr;
    TObject* Sender = nullptr;  // the control, as its events name it
    TBounds Layout{};         // as laid out, before scaling
    TNotifyEvent OnClick;     // buttons
    std::string Name;         // edit boxes: the caption of the label that names them
};

// The form's font, as chosen for this screen.
struct TFormFont {
    HFONT Handle;
    int ZeroHeight;       // the height of "0", which decides the scaling
    int CharacterHeight;  // tmHeight, which decides an edit box's height
};

struct TForm::TNative {
    explicit TNative(const TFormSettings& settings);
    ~TNative();
    TNative(const TNative&) = delete;
    TNative& operator=(const TNative&) = delete;

    // Controls register themselves here when created, and leave when destroyed.
    void Add(TControl::TNative& control);
    void Remove(TControl::TNative& control);
    // A child window of the form, at the given (already scaled) bounds.
    HWND CreateChild(const char* className, DWORD style, DWORD exStyle, const TBounds& bounds,
                     const std::string& text, int id);
    // A child window made elsewhere, in the form's font; raises "Cannot
    // create a control" for none.
    HWND Adopt(HWND child);
    // The extent of `text` in `font` (the form's own, or one to come).
    SIZE TextExtent(HFONT font, const std::string& text) const;

    void Show();
    TControl::TNative* ControlOf(HWND handle) const;
    TControl::TNative* ControlById(int id) const;

    // Focus: moved by the keyboard it selects an edit box's whole text.
    void FocusByKeyboard(TControl::TNative& control);
    void FocusNext(const TControl::TNative* from, bool forward);
    // The first control of the tab order, its text selected, is the one to
    // get the focus when the form is first activated.
    void PrepareFocus();
    void RememberFocus();
    void RestoreFocus();
    // Tab, arrows on the button, Enter and Escape; true when the key was ours.
    bool DialogKey(HWND focus, WPARAM key);
    // Runs the button's OnClick; a failure goes to the application's error box.
    void Click(TControl::TNative& button);

    TFormSettings Settings;
    // Scales the form again as at creation, at `pixelsPerInch`: a new font,
    // and each control placed and sized by it. The window's own size is the
    // caller's: FitFrame.
    void Rescale(int pixelsPerInch);
    // The client area that holds every control where it stands now.
    SIZE ClientSize() const;
    // The client area that Rescale(pixelsPerInch) would give, the form
    // left as it is.
    SIZE ClientSizeAt(int pixelsPerInch) const;
    // The window sized to ClientSize(), its frame drawn at its monitor's
    // pixels per inch, its top left corner at `topLeft`.
    void FitFrame(POINT topLeft);

    TFormFont Font;
    TScaling Scaling;
    HWND Handle = nullptr;
    HWND SavedFocus = nullptr;  // the focus to give back when the form is activated again
    int NextId = 100;
    std::vector<TControl::TNative*> Controls;  // in the order of creation
};

// The font at `pixelsPerInch`, and what it measures.
TFormFont MakeFont(const TFormSettings& settings, int pixelsPerInch);
// The screen's pixels per inch: the system's, fixed at sign-in.
int ScreenPixelsPerInch();
// The pixels per inch of the monitor `window` is on, where the system can
// say (Windows 10); the system's elsewhere.
int WindowPixelsPerInch(HWND window);
// A window's size for the `client` size, with a frame of `style` drawn at
// `pixelsPerInch` (at the system's, where the system cannot scale frames).
SIZE FrameSizeAt(int pixelsPerInch, DWORD style, DWORD exStyle, SIZE client);
// Where a control of `kind` stands and how large it is, on `form` as scaled
// now, for its `layout` bounds and its `text`.
TBounds PlaceControl(const TForm::TNative& form, TControlKind kind, const TBounds& layout,
                     const std::string& text);
// The same in `font` and its `scaling`, which need not be the form's yet.
TBounds PlaceControlIn(const TForm::TNative& form, const TFormFont& font, const TScaling& scaling,
                       TControlKind kind, const TBounds& layout, const std::string& text);

// A control's own text, in the ANSI code page.
std::string TextOf(HWND window);

// The window class of every form.
extern const char FormClassName[];

// The message loop's hook: takes a form's dialog keys before they are
// translated and dispatched. True when the message was handled.
bool TranslateDialogKey(const MSG& message);
