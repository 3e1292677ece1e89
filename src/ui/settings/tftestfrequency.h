#pragma once

#include "tsettingsdialog.h"

class QLabel;
class TSettingsGrid;

// The sixteen test channels of the online test mode (TTestFre). Typed frequencies are
// limited to the model and checked against the band; after any change the user is reminded,
// when the dialog closes, to write the data to the radio before the test mode.
class TfTestFrequency : public TSettingsDialog
{
    Q_OBJECT
public:
    TfTestFrequency(TDocumentEditor &editor, const TAppSettings &settings,
                    QWidget *parent = nullptr);

    // Whether a cell was edited since the dialog was loaded.
    bool Changed() const { return m_changed; }

protected:
    void Load() override;
    void Store(TSettings &settings) override;
    bool CanStore() override;
    void done(int result) override;

private:
    void CellEdited(int row, int column, const QString &text);
    void ShowPendingMessages();

    TSettingsGrid *m_channels;
    QLabel *m_reminder; // the reminder's text, in the current language; never shown
    QStringList m_pendingMessages;
    bool m_changed = false;
};
