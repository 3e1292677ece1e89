#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TALL;
class TAppSettings;

// The model dialog: a model and one of its bands. It changes nothing itself; the caller reads
// the two choices after OK; it starts from the model and band of `all` and speaks the language
// of `settings`. objectName "fModel".
class TfModel : public QDialog
{
    Q_OBJECT
public:
    TfModel(const TALL &all, const TAppSettings &settings, QWidget *parent = nullptr);

    QString ModelChoice() const;
    QString BandChoice() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LoadFromState();
    // The band list follows the chosen model; its default band is preselected.
    void ModelChanged();

    const TALL &m_all;
    const TAppSettings &m_settings;
    QLabel *m_modelCaption;
    QComboBox *m_modelBox;
    QLabel *m_bandCaption;
    QComboBox *m_bandBox;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    bool m_loaded = false;
};

// Selects the item with this text, or the first item when there is none.
void SelectTextOrFirst(QComboBox *box, const QString &text);
