/*
 * Builds and tracks the controls of one settings form. MakeControl picks the widget class from
 * each field's kind and records the field and its control in m_made. Load and Store walk that
 * record to move values between a TSettings and the widgets, so a field that never got a control
 * is neither loaded nor stored. Make does not check m_made, so AddRemainingRows belongs after the
 * window's own Make calls: a field made before it is skipped, and one made after it would be made
 * and recorded twice. Label and UnitLabel only read the form and record nothing.
 */
#include "fieldcontrols.h"

#include "dialogwidgets.h"
#include "common/tspinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

QWidget *TFieldControls::MakeControl(QWidget *parent, const char *control)
{
    const TSettingsField &f = m_form.Field(control);
    QWidget *made = nullptr;
    switch (f.kind) {
    case TFieldKind::List:
        // Lists filled from another list, and lists of values, are not translated as
        // their own (Tag -2).
        if (f.itemSource)
            made = NewCombo(parent, f.control, {}, -2);
        else
            made = NewCombo(parent, f.control, f.items, f.fixedItems ? -2 : 0);
        break;
    case TFieldKind::Spin:
        made = NewSpin(parent, f.control, f.min, f.max, f.step);
        break;
    case TFieldKind::Check:
        made = NewCheck(parent, f.control, QString::fromUtf8(f.caption));
        break;
    case TFieldKind::Text:
        made = NewEdit(parent, f.control, f.maxLength, f.keys, f.upperCase);
        break;
    case TFieldKind::Number:
        // Number fields reuse the line edit with digits only and no upper-casing; Load and Store
        // convert between the number and its text.
        made = NewEdit(parent, f.control, f.maxLength, TKeySet::Digits, false);
        break;
    }
    // Each made control is recorded here, and that record is the only way Load and Store reach it.
    m_made.append({&f, made});
    return made;
}

QLabel *TFieldControls::Label(QWidget *parent, const char *control) const
{
    const TSettingsField &f = m_form.Field(control);
    return NewLabel(parent, f.label, QString::fromUtf8(f.caption));
}

QLabel *TFieldControls::UnitLabel(QWidget *parent, const char *control) const
{
    const TSettingsField &f = m_form.Field(control);
    return NewLabel(parent, f.unitLabel, QString::fromUtf8(f.unitCaption));
}

int TFieldControls::AddRemainingRows(QGridLayout *grid, QWidget *parent, int row, QWidget *after)
{
    for (const TSettingsField &f : m_form.fields) {
        // A field counts as placed when its table entry, compared by address, is already in
        // m_made.
        const bool placed = std::any_of(m_made.cbegin(), m_made.cend(),
                                        [&f](const auto &made) { return made.first == &f; });
        if (placed) continue;
        QWidget *control = MakeControl(parent, f.control);
        if (f.label)
            AddRow(grid, row, Label(parent, f.control), control);
        else
            grid->addWidget(control, row, 0, 1, 2);
        if (f.unitLabel) grid->addWidget(UnitLabel(parent, f.control), row, 2);
        ++row;
        // Each new control goes right after the previous one in the tab order, so the added
        // controls follow `after` in table order.
        if (after) {
            QWidget::setTabOrder(after, control);
            after = control;
        }
    }
    return row;
}

void TFieldControls::Load(const TSettings &settings) const
{
    for (const auto &[f, control] : m_made) {
        switch (f->kind) {
        case TFieldKind::List:
            LoadIndex(static_cast<QComboBox *>(control), f->Number(settings));
            break;
        case TFieldKind::Spin:
            // The spin edit shows the stored number times `scale`, for example stored 3 with scale
            // 10 shows 30; Store divides by `scale` again.
            static_cast<TSpinEdit *>(control)->setValue(f->Number(settings) * f->scale);
            break;
        case TFieldKind::Check:
            static_cast<QCheckBox *>(control)->setChecked(f->Number(settings) != 0);
            break;
        case TFieldKind::Text:
            static_cast<QLineEdit *>(control)->setText(f->Text(settings));
            break;
        case TFieldKind::Number: {
            const int n = f->Number(settings);
            // A stored 0 shows as an empty box, which PriorChannelValue reads back as 0 when the
            // form is stored.
            static_cast<QLineEdit *>(control)->setText(n == 0 ? QString() : QString::number(n));
            break;
        }
        }
    }
}

void TFieldControls::Store(TSettings &settings) const
{
    for (const auto &[f, control] : m_made) {
        switch (f->kind) {
        case TFieldKind::List:
            StoreIndex(static_cast<QComboBox *>(control), f->ref.number(settings));
            break;
        case TFieldKind::Spin:
            f->ref.number(settings) = static_cast<TSpinEdit *>(control)->value() / f->scale;
            break;
        case TFieldKind::Check:
            f->ref.flag(settings) = static_cast<QCheckBox *>(control)->isChecked() ? 1 : 0;
            break;
        case TFieldKind::Text:
            f->ref.text(settings) = static_cast<QLineEdit *>(control)->text();
            break;
        case TFieldKind::Number:
            // Text that is not all digits, or that is too large for an int, is stored as 0.
            f->ref.number(settings) = PriorChannelValue(static_cast<QLineEdit *>(control)->text());
            break;
        }
    }
}
