#pragma once

#include "settingsfields.h"

#include <QVector>

class QLabel;
class QWidget;

// The controls of one settings window, made from its field table: each named as language
// files address it, with its built-in caption, items, range or key filter. The window
// places them; loading and storing go through the table, so a field the table gains is
// loaded and stored without a line of the window's own.
class TFieldControls
{
public:
    explicit TFieldControls(const TSettingsForm &form) : m_form(form) {}

    const TSettingsForm &Form() const { return m_form; }

    // The control of the field shown by `control`, of its kind's class (a list, a spin
    // edit, a check box or a line edit).
    template <class W> W *Make(QWidget *parent, const char *control)
    {
        return static_cast<W *>(MakeControl(parent, control));
    }
    // The caption label of the field shown by `control`, its buddy once it is in a row.
    QLabel *Label(QWidget *parent, const char *control) const;
    // The label naming the field's unit after its control.
    QLabel *UnitLabel(QWidget *parent, const char *control) const;
    // Every field the window has no place of its own for, each a caption and its control
    // on a row of `grid` from `row` on; returns the next free row. With `after`, the new
    // controls follow it in the tab order instead of coming last.
    int AddRemainingRows(class QGridLayout *grid, QWidget *parent, int row,
                         QWidget *after = nullptr);

    void Load(const TSettings &settings) const;
    void Store(TSettings &settings) const;

private:
    QWidget *MakeControl(QWidget *parent, const char *control);

    const TSettingsForm &m_form;
    QVector<QPair<const TSettingsField *, QWidget *>> m_made;
};
