// The key configuration dialog: a box for each pad input, and "Patch".
#pragma once

#include "kit/forms.h"

class TForm1 : public TForm {
public:
    TForm1();

    TEdit* Edit1;
    TButton* Button1;
    TEdit* Edit2;
    TEdit* Edit3;
    TEdit* Edit4;
    TEdit* Edit5;
    TEdit* Edit6;
    TEdit* Edit7;
    TEdit* Edit8;
    TEdit* Edit9;
    TEdit* Edit10;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label8;
    TLabel* Label9;
    TLabel* Label10;
    TLabel* Label11;
    TLabel* Label12;
    TLabel* Label13;
    TLabel* Label14;

    // Writes the ten boxes' keys into the target.
    void Button1Click(TObject* Sender);
};

extern TForm1* Form1;
