#pragma once

#include "channeleditrules.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TChannelControls;
class TAppSettings;
class TDocumentEditor;

// The batch editor: programs all channels, or channels from .. to, with one set of settings
// and frequencies that advance by a channel spacing. OK hands the run to the editor as one
// undo step and leaves the dialog open for the next run. objectName "fBatchEdit".
class TfBatchEdit : public QDialog
{
    Q_OBJECT
public:
    TfBatchEdit(TDocumentEditor *editor, const TAppSettings &settings, QWidget *parent = nullptr);

    // The run the controls describe.
    TBatchRun Run() const;
    // Checks the run and says why it cannot start; true when it can.
    bool ValidateBatch();
    // Hands the run to the editor.
    void ApplyBatch();
    void RebuildSpUnmuteList();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildForm();
    QFrame *BuildRangePanel();
    void UpdateRangePanel();
    void SnapStart(QLineEdit *edit);
    void Ok();

    TDocumentEditor *m_editor;
    const TAppSettings &m_settings;
    QLineEdit *m_rxEdit = nullptr;
    QLineEdit *m_txEdit = nullptr;
    QComboBox *m_spacing = nullptr; // channel spacing, kHz
    QRadioButton *m_allChannels = nullptr;
    QRadioButton *m_someChannels = nullptr;
    QRadioButton *m_ascending = nullptr;
    QRadioButton *m_descending = nullptr;
    QFrame *m_rangePanel = nullptr;
    QSpinBox *m_fromBox = nullptr;
    QSpinBox *m_toBox = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    TChannelControls *m_controls = nullptr;
};
