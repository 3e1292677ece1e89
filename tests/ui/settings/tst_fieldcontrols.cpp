/*
 * Opens every settings window with values written straight into the document, then compares the
 * window with its form's field table. For each form, MakeDialog picks the window by the form's
 * address. Far values are stored, the window is opened, and its captions, label buddies and report
 * rows are checked against the table. Ok is pressed once with nothing changed, then near values
 * are set in the controls and compared with what a second Ok stores. The four helpers in the
 * anonymous namespace each handle one side of a field according to its kind. The last test builds
 * a TFieldControls on a hand-made form to show how fields a window does not place still get rows,
 * tab order, loading and storing.
 */
#include "settings/tfcansel.h"
#include "settings/tfdtmf.h"
#include "settings/tfembeddedmessage.h"
#include "settings/tffleetsync.h"
#include "settings/tfscaninfo.h"
#include "settings/tftackfun.h"
#include "settings/tftestfrequency.h"
#include "settingsfields.h"
#include "settingstest.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QUndoStack>

#include <memory>

// Each settings window against its field table: every field has its control and caption,
// a stored value comes back from the window as it went in, the report prints what the
// window shows, and what the user sets is what is stored.
namespace
{

// Forms are matched by address against the shared form objects; a form not listed here falls
// through to the embedded message window.
std::unique_ptr<TSettingsDialog> MakeDialog(const TSettingsForm *form)
{
    TDocumentEditor &e = Editor();
    if (form == &OptionsForm()) return std::make_unique<TfCanSel>(e, Settings());
    if (form == &AdditionalFunctionsForm()) return std::make_unique<TfTackFun>(e, Settings());
    if (form == &ScanForm()) return std::make_unique<TfScanInfo>(e, Settings());
    if (form == &DtmfForm()) return std::make_unique<TfDTMF>(e, Settings());
    if (form == &MskForm()) return std::make_unique<TfFleetSync>(e, Settings());
    if (form == &TestFrequencyForm()) return std::make_unique<TfTestFrequency>(e, Settings());
    return std::make_unique<TfEmbeddedMessage>(e, Settings());
}

// A stored value other than the default, at the far end of what the control offers.
void SetFarValue(const TSettingsField &f, TSettings &s)
{
    switch (f.kind) {
    case TFieldKind::List:
        // The last item's index, so a two-item list stores 1.
        f.ref.number(s) = int(f.items.size()) - 1;
        break;
    case TFieldKind::Spin:
        // The control's maximum, brought into stored units by integer division; with a maximum of
        // 5000 and a scale of 10 the stored value would be 500.
        f.ref.number(s) = f.max / f.scale;
        break;
    case TFieldKind::Check:
        // XOR with 1 flips the stored flag, so the window loads the opposite of the default,
        // whatever the default is.
        f.ref.flag(s) ^= 1;
        break;
    case TFieldKind::Text:
        f.ref.text(s) =
            f.keys == TKeySet::Message ? QStringLiteral("Hi 7") : QStringLiteral("12AB");
        break;
    case TFieldKind::Number:
        // Three differs from the 0 that a cleared box must store, so a store that left the value
        // alone would fail.
        f.ref.number(s) = 3;
        break;
    }
}

// What the control shows, in the report's words.
QString Shown(const TSettingsField &f, const QDialog &dlg)
{
    switch (f.kind) {
    case TFieldKind::List: {
        QString shown = Child<QComboBox>(dlg, f.control)->currentText();
        // The unit label's text is appended with no separator, since the report compare below
        // expects the control text and unit run together.
        if (f.unitLabel) shown += Child<QLabel>(dlg, f.unitLabel)->text();
        return shown;
    }
    case TFieldKind::Spin:
        return QString::number(Child<TSpinEdit>(dlg, f.control)->value());
    case TFieldKind::Check:
        // A check box reports the language's Open or Close text, not true or false.
        return Child<QCheckBox>(dlg, f.control)->isChecked() ? App().Lang.Open : App().Lang.Close;
    case TFieldKind::Text:
    case TFieldKind::Number:
        return Child<QLineEdit>(dlg, f.control)->text();
    }
    // Reached only if kind holds a value that none of the cases name.
    return QString();
}

// The user sets the near end: the first item, the smallest number, the switch back, a
// short text, an empty box.
void SetNearValue(const TSettingsField &f, const QDialog &dlg)
{
    switch (f.kind) {
    case TFieldKind::List:
        Child<QComboBox>(dlg, f.control)->setCurrentIndex(0);
        break;
    case TFieldKind::Spin:
        // Set in control units; the stored check below divides the minimum by the scale.
        Child<TSpinEdit>(dlg, f.control)->setValue(f.min);
        break;
    case TFieldKind::Check:
        // Toggling flips the far value back, so the stored flag ends as the opposite of what was
        // loaded.
        Child<QCheckBox>(dlg, f.control)->toggle();
        break;
    case TFieldKind::Text:
        // A single digit, which both key sets accept.
        Child<QLineEdit>(dlg, f.control)->setText(QStringLiteral("9"));
        break;
    case TFieldKind::Number:
        // An empty number box must store 0.
        Child<QLineEdit>(dlg, f.control)->clear();
        break;
    }
}

// Looks for the caption in the A column and then the B column of each row, and returns the value
// beside the first match.
QString ReportedValue(const QVector<TReportRow> &rows, const QString &caption)
{
    for (const TReportRow &row : rows) {
        if (row.AField == caption) return row.AValue;
        if (row.BField == caption) return row.BValue;
    }
    // A missing row yields text that names the caption, so a failed compare shows which field has
    // no row instead of matching an empty control.
    return QStringLiteral("no row %1").arg(caption);
}

} // namespace

// Lets the form pointer serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(const TSettingsForm *)

class TstFieldControls : public QObject
{
    Q_OBJECT

private slots:
    void init() { ResetDocument(); }

    void formsDriveTheirWindows_data()
    {
        QTest::addColumn<const TSettingsForm *>("form");
        // One data row per form, named after the form.
        for (const TSettingsForm *form : SettingsForms())
            QTest::newRow(form->name) << form;
    }
    void formsDriveTheirWindows()
    {
        QFETCH(const TSettingsForm *, form);
        // Records any message the window raises while it is open; its texts are not checked here.
        TMsgRecorder msgs;
        for (const TSettingsField &f : form->fields)
            SetFarValue(f, Doc().Settings);
        // A copy taken before the window exists, so the check-box case below can compare against
        // the flags as they were loaded, even after Ok has changed the document.
        const TSettings loaded = Doc().Settings;
        const std::unique_ptr<TSettingsDialog> dlg = MakeDialog(form);
        dlg->show();
        QCOMPARE(dlg->objectName(), QLatin1String(form->name));
        QCOMPARE(dlg->windowTitle(), QString::fromUtf8(form->title));
        // The report rows are built from the document alone, before anything in the window changes
        // it.
        const QVector<TReportRow> rows = ReportGroupRows(form->reportGroup);
        for (const TSettingsField &f : form->fields) {
            auto *control = Child<QWidget>(*dlg, f.control);
            const QString caption = QString::fromUtf8(f.caption);
            if (f.label) {
                QCOMPARE(Child<QLabel>(*dlg, f.label)->text(), caption);
                QCOMPARE(Child<QLabel>(*dlg, f.label)->buddy(), control);
            }
            if (f.kind == TFieldKind::Check)
                QCOMPARE(static_cast<QCheckBox *>(control)->text(), caption);
            // Fields with no report column are left out of the report compare.
            if (f.report != TReportColumn::None)
                QCOMPARE(ReportedValue(rows, caption), Shown(f, *dlg));
        }

        // Loaded and stored unchanged: no step.
        QTest::mouseClick(Child<QPushButton>(*dlg, "btnOk"), Qt::LeftButton);
        QCOMPARE(Editor().UndoStack()->count(), 0);

        // The same window is shown again after Ok hid it, and the near values are set in its
        // controls.
        dlg->show();
        for (const TSettingsField &f : form->fields)
            SetNearValue(f, *dlg);
        QTest::mouseClick(Child<QPushButton>(*dlg, "btnOk"), Qt::LeftButton);
        const TSettings &stored = Doc().Settings;
        for (const TSettingsField &f : form->fields) {
            switch (f.kind) {
            case TFieldKind::List:
            case TFieldKind::Number:
                // Item 0 of a list and a cleared number box both store 0.
                QCOMPARE(f.Number(stored), 0);
                break;
            case TFieldKind::Spin:
                // The minimum in stored units, found by the same integer division as the far
                // value.
                QCOMPARE(f.Number(stored), f.min / f.scale);
                break;
            case TFieldKind::Check:
                QCOMPARE(f.Number(stored), 1 - f.Number(loaded));
                break;
            case TFieldKind::Text:
                QCOMPARE(f.Text(stored), QStringLiteral("9"));
                break;
            }
        }
    }

    // A field its window places nowhere still gets a row with its caption, follows the
    // control named in the tab order, and is loaded and stored.
    void unplacedFieldGetsARow()
    {
        // A two-field form with report group 0: a check box placed by hand, and a list left for
        // AddRemainingRows.
        const TSettingsForm form{
            "fTest",
            "Test",
            0,
            {CheckField("Clone", "chClone", "Clone",
                        SettingsMember<&TSettings::OpFea, &TOpFea::Clone>()),
             ListField("MicSen", "cbMicSen", "lbMicSen", "Mic",
                       SettingsMember<&TSettings::OpFea, &TOpFea::MicSen>(), {"low", "high"})},
            {},
            {}};
        QWidget window;
        auto *grid = new QGridLayout(&window);
        TFieldControls fields(form);
        // Only the check box is built and placed by hand, at row 0.
        auto *placed = fields.Make<QCheckBox>(&window, "chClone");
        grid->addWidget(placed, 0, 0);
        // This button is created after the check box but before the remaining rows. The tab order
        // check below relies on that: the added list must follow the control named in the call,
        // not the newest widget.
        auto *madeBetween = new QPushButton(&window);
        // Starting at row 1, the one remaining field takes that row, so the next free row returned
        // is 2.
        QCOMPARE(fields.AddRemainingRows(grid, &window, 1, placed), 2);
        auto *mic = Child<QComboBox>(window, "cbMicSen");
        QCOMPARE(Child<QLabel>(window, "lbMicSen")->buddy(), mic);
        // The list sits in column 1 of its row, and its label is its buddy.
        QCOMPARE(grid->itemAtPosition(1, 1)->widget(), mic);
        QCOMPARE(placed->nextInFocusChain(), mic);
        QCOMPARE(mic->nextInFocusChain(), madeBetween);

        TSettings settings;
        settings.OpFea.MicSen = 1;
        // Load shows the stored index 1 as the second item, and Store writes the user's choice of
        // index 0 back.
        fields.Load(settings);
        QCOMPARE(mic->currentText(), QStringLiteral("high"));
        mic->setCurrentIndex(0);
        fields.Store(settings);
        QCOMPARE(settings.OpFea.MicSen, 0);
    }
};

QTEST_MAIN(TstFieldControls)
#include "tst_fieldcontrols.moc"
