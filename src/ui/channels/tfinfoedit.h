#pragma once

#include <QDialog>

class QFrame;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TChannelControls;
class TAppSettings;
class TDocumentEditor;

// The single-channel editor: every field of one channel, the six without a column in the
// table included. It keeps no channel of its own: each change is written into the table at
// once (through the document editor, so each is one undo step), hence only a close button.
// It speaks the language of `settings`. objectName "fInfoEdit".
class TfInfoEdit : public QDialog
{
    Q_OBJECT
public:
    // Starts on `channel` (1-based); 0, no current channel, starts on channel 1.
    TfInfoEdit(TDocumentEditor *editor, const TAppSettings &settings, int channel,
               QWidget *parent = nullptr);

    int Channel() const;

    // Fills the controls from the channel the channel box shows.
    void LoadChannel();
    // Writes the controls into that channel; an empty receive frequency clears it.
    void StoreChannel();
    // The controls of a channel that receives its first frequency.
    void SetEmptyChannelDefaults();
    void RebuildSpUnmuteList();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildForm();
    void ReceiveChanged();
    void SendChanged();
    void SetSendText(const QString &text);
    bool Warn(bool outOfRange, bool notANumber);

    TDocumentEditor *m_editor;
    const TAppSettings &m_settings;
    QSpinBox *m_channelBox = nullptr;
    QLineEdit *m_rxEdit = nullptr;
    QLineEdit *m_txEdit = nullptr;
    QFrame *m_panel = nullptr;
    QPushButton *m_closeButton = nullptr;
    TChannelControls *m_controls = nullptr;
    // The frequencies as stored, the texts a typed entry is compared with.
    QString m_rxText;
    QString m_txText;
    bool m_loading = false;
    bool m_committing = false; // a message box takes the focus while an entry is committed
};
