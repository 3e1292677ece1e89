#pragma once

#include "fieldcontrols.h"
#include "tsettings.h"

#include <QDialog>

class QBoxLayout;
class QPushButton;
class TAppSettings;
class TDocumentEditor;
struct TDocument;

// What every settings dialog shares: it is translated (when a language file is active) and
// loaded from the settings objects each time it is shown and stores on OK only. Cancel and
// the close box discard; an OK that changes a stored value is one step of the document editor.
// It speaks the language of `settings`, which outlive it.
// The window's fields come from `form`: its objectName, title and the controls of `Fields()`.
class TSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    TSettingsDialog(const TSettingsForm &form, int tag, TDocumentEditor &editor,
                    const TAppSettings &settings, QWidget *parent);

protected:
    // The document the dialog shows; it changes only through the editor, on OK.
    const TDocument &Doc() const;
    TFieldControls &Fields() { return m_fields; }
    // Translation and loading, as on showing.
    void Prepare();
    // Loads the table's fields; a dialog with more to load (tables, enabling) calls this
    // where its own loading needs it.
    virtual void Load();
    // What the dialog stores beyond the table's fields, which are in `settings` already.
    virtual void Store(TSettings &) {}
    // Last word before storing; false keeps the dialog open.
    virtual bool CanStore() { return true; }

    // The OK/Cancel row, right-aligned, for the bottom of the dialog's layout.
    QBoxLayout *ButtonRow();

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void OnOk();

    TDocumentEditor &m_editor;
    const TAppSettings &m_settings;
    TFieldControls m_fields;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    bool m_prepared = false;
};
