// The application object: one per process, made before main runs. It holds
// the title and icon, owns the forms, runs the message loop and shows every
// failure that escapes an event handler.
#pragma once

#include "kit/forms.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

class TApplication {
public:
    TApplication();  // the title comes from the program file's name
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();

    // Creates a form; the first one created is the main form.
    template <typename T>
    void CreateForm(T*& reference)
    {
        auto form = std::make_unique<T>();
        reference = form.get();
        AddForm(std::move(form));
    }

    // Shows the main form and dispatches messages until it is closed.
    void Run();

    const std::string& Title() const { return title_; }
    TForm* MainForm() const { return mainForm_; }

    // Shows `failure` in a modal error box: its message (see ErrorBoxText),
    // the title as caption, a stop icon and one OK button. Backends call it
    // wherever an event handler's failure reaches the dispatch of a message.
    // Should the box itself fail, nothing can show the failure but standard
    // error: its line goes there, and the program ends with exit code 1.
    void HandleException(const std::exception& failure) noexcept;

    // A failure that ends the program without (or after) its message loop:
    // its line on standard error, for a terminal's user, then the error box.
    // Returns `exitCode`, for main to return, also when the box fails.
    int ShowFatalException(const std::exception& failure, int exitCode) noexcept;

private:
    void AddForm(std::unique_ptr<TForm> form);
    void ShowErrorBox(const std::string& text);  // by the backend; raises when it cannot

    std::string title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

extern TApplication* const Application;
