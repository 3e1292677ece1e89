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
    TfScanInfo(TDocumentEditor &editor, const TAppSettings &settings, QWidget *parent = nullptr);

    // The programmed channels as the main window hands them over ('1' per programmed
    // channel); without it the dialog reads them from the document's channel list.
    void SetProgrammedChannels(const QString &map) { m_programmed = map; }

protected:
    void Load() override;
    bool CanStore() override { return CheckPriorityChannel(); }

private:
    void OnPriorityChanged();
    void UpdatePriorityControls();
    // Judges the typed priority channel; a refused one is reported and emptied.
    bool CheckPriorityChannel();

    QComboBox *m_priority;
    QLineEdit *m_priorityChannel;
    TSpinEdit *m_lookBackA;
    TSpinEdit *m_lookBackB;
    QLabel *m_refusal; // the refusal's text, in the current language; never shown
    std::optional<QString> m_programmed;
    QString m_checkedText; // the box's text as last judged
    bool m_loading = false;
};
