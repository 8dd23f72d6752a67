// Forms and their controls: a dialog window with labels, one-line edit boxes
// and push buttons. Each platform's backend implements the classes; nothing
// of a platform shows here.
//
// Positions and sizes are given as laid out (at the layout's pixels per inch
// and text height); the form scales them once, by the rule of kit/rules.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A dialog frame: caption bar and close box, no minimize or maximize box,
// not resizable; its system menu holds only Move and Close.
enum TFormBorderStyle { bsDialog };
// Centred on the screen when shown.
enum TPosition { poScreenCenter };
// The system's colours.
enum TColor { clBtnFace, clWindowText };

struct TBounds {
    int Left, Top, Width, Height;
};

struct TFormSettings {
    const char* Caption;
    int ClientWidth, ClientHeight;
    TFormBorderStyle BorderStyle;
    TPosition Position;
    TColor Color;
    const char* FontName;  // a similar face stands in where it is missing
    int FontHeight;        // pixels; negative: the height of the characters alone
    TColor FontColor;
    int PixelsPerInch;     // of the layout
    int TextHeight;        // of the layout: the height of "0" in its font
};

class TForm;

class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    struct TNative;  // the backend's part
    TNative& Native() const { return *native_; }

protected:
    explicit TControl(std::unique_ptr<TNative> native);

private:
    std::unique_ptr<TNative> native_;
};

// A line of text that sizes itself to its caption (Width and Height of its
// bounds are those of the layout, and not used). Never takes the focus.
class TLabel : public TControl {
public:
    TLabel(TForm& owner, const TBounds& bounds, const std::string& caption);
};

// A one-line edit box. It is as high as its font's characters plus 8 pixels
// of border, whatever the layout says. It holds at most MaxLength
// characters: typing more is refused, pasted text is cut to the room left,
// nothing is filtered or changed in case. Focus from the keyboard selects
// its whole text; a mouse click only places the caret. Where the platform
// has an accessibility interface, a screen reader names the box after
// `label` (nullptr: no label names it); nothing seen or typed depends on it.
class TEdit : public TControl {
public:
    TEdit(TForm& owner, const TBounds& bounds, const std::string& text, int tabOrder, int maxLength,
          const TLabel* label);

    // The text as bytes of the Windows ANSI code page (Windows-1252 where the
    // system's own text is not 8-bit). Raises EConvertError, naming the box
    // after its label, where the box holds a character without such a byte
    // after all: the box refuses one however it comes, typed or set.
    std::string Text() const;
};

// A push button, neither the default nor the cancel button of its form.
// A click, or Space or Enter while it has the focus, runs OnClick. While it
// has the focus, Right and Down move the focus to the next control of the
// tab order, Left and Up to the previous one.
class TButton : public TControl {
public:
    TButton(TForm& owner, const TBounds& bounds, const std::string& caption, int tabOrder,
            TNotifyEvent onClick);
};

// A top-level window that owns its controls. Tab and Shift+Tab cycle through
// the controls that have a tab order, in that order, whatever order they
// were created in. Enter and Escape do nothing unless a control takes them.
class TForm : public TObject {
public:
    explicit TForm(const TFormSettings& settings);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Takes ownership of a control created on this form.
    template <typename T>
    T* Own(std::unique_ptr<T> control)
    {
        T* raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }

    // Shows the form as its settings say, honouring the show request of
    // whoever started the process, with the focus on the first control of
    // the tab order and its text selected.
    void Show();

    struct TNative;  // the backend's part
    TNative& Native() const { return *native_; }

private:
    std::unique_ptr<TNative> native_;
    std::vector<std::unique_ptr<TControl>> controls_;  // destroyed before native_
};
