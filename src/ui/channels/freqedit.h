#pragma once

#include <functional>

class QLineEdit;

// Makes a line edit a frequency field of an editor dialog: only digits and points are typed,
// right-aligned like the table's cells, and `commit` runs on Enter and when the field is left
// after a change. Enter stays in the field rather than pressing a button of the dialog.
void SetupFrequencyEdit(QLineEdit *edit, std::function<void()> commit);
