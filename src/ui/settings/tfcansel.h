#pragma once

#include "tsettingsdialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class TShape;

// Optional features (TOpFea) and the two side-key functions (TOther).
class TfCanSel : public TSettingsDialog
{
    Q_OBJECT
public:
    TfCanSel(TDocumentEditor &editor, const TAppSettings &settings, QWidget *parent = nullptr);

protected:
    void Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *BuildGeneral();
    QWidget *BuildPttId();
    QWidget *BuildVox();
    QWidget *BuildKeys();
    void FillKeyLists();
    void ApplyEnabling();
    void OnPttIdModeChanged();
    void OnScramblerClicked(bool checked);
    void MarkSideKey(int key);

    // The key functions in the current language, hidden: the side-key lists copy them.
    QListWidget *m_keyFunctions;
    QCheckBox *m_scrambler;
    QCheckBox *m_scramblerBackup;
    QComboBox *m_pttIdMode;
    QLineEdit *m_beginCode;
    QLineEdit *m_endCode;
    QCheckBox *m_vox;
    QWidget *m_voxPanel;
    QComboBox *m_sideKey1;
    QComboBox *m_sideKey2;
    TShape *m_sideKey1Mark;
    TShape *m_sideKey2Mark;
    bool m_loading = false;
};
