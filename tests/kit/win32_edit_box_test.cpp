// An edit box set from outside, as another program sets it (WM_SETTEXT,
// EM_REPLACESEL): it holds only what it would take when typed. And should
// a character without a byte of the code page get in past the box all the
// same, its text is refused with the box's name, not read as no key.
#include "native.h"

#include "kit/errors.h"
#include "kit/forms.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const TFormSettings Settings = {
    "Boxes", 200, 120, bsDialog, poScreenCenter, clBtnFace,
    "MS Sans Serif", -11, clWindowText, 96, 13,
};

std::wstring Shown(HWND box)
{
    wchar_t text[16] = {};
    auto length = SendMessageW(box, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(text));
    return std::wstring(text, static_cast<std::size_t>(length));
}

struct TSetCase {
    const char* Name;
    UINT Message;        // WM_SETTEXT, or EM_REPLACESEL over the whole text
    const wchar_t* Text;
    const wchar_t* Held;  // what the box then shows
};

void PrintTo(const TSetCase& c, std::ostream* out) { *out << c.Name; }

const TSetCase SetCases[] = {
    {"SetToALetter", WM_SETTEXT, L"q", L"q"},
    {"SetToNothing", WM_SETTEXT, L"", L""},
    {"SetBeyondTheCodePage", WM_SETTEXT, L"\x0436", L"F"},  // ж
    {"SetBeyondTheLimit", WM_SETTEXT, L"QQ", L"F"},
    {"ReplacedByALetter", EM_REPLACESEL, L"q", L"q"},
    {"ReplacedBeyondTheCodePage", EM_REPLACESEL, L"\x0436", L"F"},
};

class EditBox : public ::testing::Test {
protected:
    HWND Box() const { return edit_.Native().Handle; }

    TForm form_{Settings};
    TLabel label_{form_, {8, 8, 50, 13}, "Left C"};
    TEdit edit_{form_, {8, 30, 60, 21}, "F", 1, 1, &label_};
};

class EditBoxSetFromOutside : public EditBox, public ::testing::WithParamInterface<TSetCase> {};

TEST_P(EditBoxSetFromOutside, HoldsOnlyWhatItTakesTyped)
{
    const TSetCase& c = GetParam();
    if (c.Message == EM_REPLACESEL)
        SendMessageW(Box(), EM_SETSEL, 0, -1);
    SendMessageW(Box(), c.Message, c.Message == EM_REPLACESEL, reinterpret_cast<LPARAM>(c.Text));
    EXPECT_EQ(Shown(Box()), c.Held);
    std::wstring held = c.Held;
    EXPECT_EQ(edit_.Text(), std::string(held.begin(), held.end()));
}

INSTANTIATE_TEST_SUITE_P(Texts, EditBoxSetFromOutside, ::testing::ValuesIn(SetCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Past the box's own window procedure, straight to the system's.
TEST_F(EditBox, TextWithoutAByteIsRefusedWithTheBoxsName)
{
    WNDCLASSEXW edit = {};
    edit.cbSize = sizeof edit;
    ASSERT_TRUE(GetClassInfoExW(nullptr, L"EDIT", &edit));
    CallWindowProcW(edit.lpfnWndProc, Box(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\x0436"));
    ASSERT_EQ(Shown(Box()), L"\x0436");
    try {
        (void)edit_.Text();
        ADD_FAILURE() << "read as a key";
    } catch (const EConvertError& failure) {
        EXPECT_EQ(failure.Message(), "Cannot read the key in box Left C");
    }
}

}  // namespace
