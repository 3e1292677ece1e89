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
    explicit TfTestFrequency(QWidget *parent = nullptr);

    void LoadTestFrequencies();
    void StoreTestFrequencies();
    bool Changed() const { return m_changed; }

    TSettingsGrid *gvData;
    QLabel *Label1;

protected:
    void Load() override;
    void Store() override { StoreTestFrequencies(); }
    bool CanStore() override;
    void done(int result) override;

private:
    void CellEdited(int row, int column, const QString &text);
    void ShowPendingMessages();

    QStringList m_pendingMessages;
    bool m_changed = false;
};
