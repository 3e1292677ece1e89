#pragma once

#include "tsettings.h"

#include <QDialog>

class QBoxLayout;
class QPushButton;
class TDocumentEditor;
struct TDocument;

// What every settings dialog shares: it is translated (when a language file is active) and
// loaded from the settings objects each time it is shown and stores on OK only. Cancel and
// the close box discard; an OK that changes a stored value is one step of the document editor.
class TSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // `formName` is the objectName language files address, `caption` the built-in title.
    TSettingsDialog(const char *formName, const QString &caption, int tag, QWidget *parent);

    QPushButton *btnOk;
    QPushButton *btnCancel;

    // The editor whose document the dialog shows and changes. A dialog built on its own
    // works on the program's document and marks a change by Dirty alone.
    void SetEditor(TDocumentEditor *editor) { m_editor = editor; }

protected:
    TDocument &Doc() const;
    // Translation and loading, as on showing.
    void Prepare();
    virtual void Load() = 0;
    virtual void Store() = 0;
    // Last word before storing; false keeps the dialog open.
    virtual bool CanStore() { return true; }

    // The OK/Cancel row, right-aligned, for the bottom of the dialog's layout.
    QBoxLayout *ButtonRow();

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void OnOk();

    TDocumentEditor *m_editor = nullptr;
    bool m_prepared = false;
};
