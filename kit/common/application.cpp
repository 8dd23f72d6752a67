// The parts of the application object that every backend shares.
#include "kit/application.h"

#include "kit/console.h"
#include "kit/errors.h"
#include "kit/rules.h"

#include <cstdlib>

TApplication::~TApplication()
{
    // Forms go in the reverse order of their creation, the main form last.
    while (!forms_.empty())
        forms_.pop_back();
}

void TApplication::AddForm(std::unique_ptr<TForm> form)
{
    if (!mainForm_)
        mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

namespace {

// The failure's line on standard error, as far as memory allows.
void WriteFailureLine(const std::exception& failure) noexcept
{
    try {
        WriteErrorLine(ErrorBoxText(failure.what()));
    } catch (...) {
    }
}

}  // namespace

void TApplication::HandleException(const std::exception& failure) noexcept
{
    try {
        ShowErrorBox(ErrorBoxText(failure.what()));
    } catch (...) {
        // Not back into the window procedure or the toolkit's callback:
        // the first failure is the one to tell.
        WriteFailureLine(failure);
        std::_Exit(EXIT_FAILURE);
    }
}

int TApplication::ShowFatalException(const std::exception& failure, int exitCode) noexcept
{
    WriteFailureLine(failure);
    try {
        ShowErrorBox(ErrorBoxText(failure.what()));
    } catch (...) {
        // Its line is out already.
    }
    return exitCode;
}
