#pragma once

#include "tsettingsdialog.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class TSpinEdit;

// Scan settings (TScan): priority mode and channel, look-back times, revert channel and
// the two resume delays. The priority channel must be a programmed channel.
class TfScanInfo : public TSettingsDialog
{
    Q_OBJECT
public:
    explicit TfScanInfo(QWidget *parent = nullptr);

    // The programmed channels as the main window hands them over ('1' per programmed
    // channel); without it the dialog reads them from the document's channel list.
    void SetProgrammedChannels(const QString &map) { m_programmed = map; }
    QString ProgrammedChannels() const;

    void LoadScanSettings();
    void StoreScanSettings();
    void UpdatePriorityControls();
    // Judges the typed priority channel; a refused one is reported and emptied.
    bool CheckPriorityChannel();

    QComboBox *cbPriority;
    QLineEdit *edPriorChan;
    TSpinEdit *seLookA;
    TSpinEdit *seLookB;
    QComboBox *cbRevert;
    TSpinEdit *seDropout;
    TSpinEdit *seTxDwell;
    QLabel *lbError;

protected:
    void Load() override { LoadScanSettings(); }
    void Store() override { StoreScanSettings(); }
    bool CanStore() override { return CheckPriorityChannel(); }

private:
    void OnPriorityChanged();

    QLabel *lbPriority;
    QLabel *lbPriorChan;
    QLabel *lbLookA;
    QLabel *lbLookB;
    QLabel *lbRevert;
    QLabel *lbDropout;
    QLabel *lbTxDwell;
    std::optional<QString> m_programmed;
    QString m_checkedText; // the box's text as last judged
    bool m_loading = false;
};
