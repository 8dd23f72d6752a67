/*
 * Builds the form from the layout table and turns its boxes back into key bindings for a patch.
 * The type of the member pointer in each row picks which control is made, and the same pointer
 * later finds the box again when the button is clicked.
 */
#include "Unit1.h"

#include "Unit1Layout.h"

#include "patch/PatchKeys.h"

TForm1* Form1 = nullptr;

namespace {

// Creates the control of one layout row into its field of `form`.
struct TControlMaker {
    TForm1& form;
    const TControlRow& row;

    void operator()(TLabel* TForm1::*field) const
    {
        form.*field = form.Own(std::make_unique<TLabel>(form, row.Bounds, InitialText(row)));
    }
    void operator()(TEdit* TForm1::*field) const
    {
        // The label's field is read here, so a label's row must come before its box's row.
        TLabelField label = LabelOf(row);
        form.*field = form.Own(std::make_unique<TEdit>(form, row.Bounds, InitialText(row),
                                                       row.TabOrder, row.MaxLength,
                                                       label ? form.*label : nullptr));
    }
    void operator()(TButton* TForm1::*field) const
    {
        // Holds the form by reference and a copy of the handler, because the maker itself is a
        // temporary.
        auto click = [&form = form, handler = row.OnClick](TObject* sender) { (form.*handler)(sender); };
        form.*field = form.Own(
            std::make_unique<TButton>(form, row.Bounds, InitialText(row), row.TabOrder, click));
    }
};

// A box's key: the first byte of its text, or 0 when it is empty.
TKey KeyOf(const TEdit& box)
{
    std::string text = box.Text();
    return text.empty() ? 0 : static_cast<TKey>(text.front());
}

}  // namespace

TForm1::TForm1() : TForm(Form1Settings)
{
    for (const TControlRow& row : Form1Controls)
        std::visit(TControlMaker{*this, row}, row.Field);
}

void TForm1::Button1Click(TObject* /*Sender*/)
{
    // Zeroed first, so an input without a box is passed on as 0, like an empty box.
    TKeyBindings keys{};
    for (const TControlRow& row : Form1Controls)
        if (auto box = std::get_if<TEdit* TForm1::*>(&row.Field))
            keys[*row.Input] = KeyOf(*(this->**box));
    PatchKeys(keys);
}
