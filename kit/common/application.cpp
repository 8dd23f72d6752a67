// The parts of the application object that every backend shares.
#include "kit/application.h"

#include "kit/errors.h"
#include "kit/rules.h"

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

void TApplication::HandleException(const std::exception& failure)
{
    ShowErrorBox(ErrorBoxText(failure.what()));
}
