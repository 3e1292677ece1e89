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
class TfChInfo;

// The batch editor: programs all channels, or channels from .. to, with one set of settings
// and frequencies that advance by a channel spacing. OK writes the run into the table as one
// undo step and leaves the dialog open for the next run. objectName "fBatchEdit".
class TfBatchEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfBatchEdit(TfChInfo *table, QWidget *parent = nullptr);

    // The run the controls describe.
    TBatchRun Run() const;
    // Checks the run and says why it cannot start; true when it can.
    bool ValidateBatch();
    // Writes the run into the table.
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

    TfChInfo *m_table;
    QLineEdit *eReceive = nullptr;
    QLineEdit *eSend = nullptr;
    QComboBox *cbjg = nullptr; // channel spacing, kHz
    QRadioButton *rall = nullptr;
    QRadioButton *rOne = nullptr;
    QRadioButton *rasc = nullptr;
    QRadioButton *rdesc = nullptr;
    QFrame *pPd = nullptr;
    QSpinBox *seFrom = nullptr;
    QSpinBox *seTo = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    TChannelControls *m_controls = nullptr;
};
