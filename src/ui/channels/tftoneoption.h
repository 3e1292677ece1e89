#pragma once

#include <QDialog>

class QGroupBox;
class QListWidget;
class QRadioButton;
class QTableWidget;

// The tone picker: the CTCSS table and the DCS codes (normal and inverted) as grids; a
// double-click on a frequency or a code picks it and closes. It shows in the language of the
// `settings` it is given. objectName "fToneOption".
class TAppSettings;

class TfToneOption : public QDialog
{
    Q_OBJECT
public:
    explicit TfToneOption(const TAppSettings &settings, QWidget *parent = nullptr);

    // The picked tone in its canonical text, or empty when nothing was picked.
    QString SelectedTone() const { return m_selectedTone; }

    // Shows the picker modally; the picked tone or empty.
    static QString Pick(const TAppSettings &settings, QWidget *parent);

    // Shows the grid of the checked radio button under its group caption.
    void ShowToneList();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillGrids();
    void Picked(QTableWidget *grid, int row, int column);
    QTableWidget *AddGrid(const char *name, int rows, int columns);

    QString m_selectedTone;
    QRadioButton *m_rCtcss;
    QRadioButton *m_rDcsN;
    QRadioButton *m_rDcsI;
    QGroupBox *m_gbList;
    QTableWidget *m_gvCtcss;
    QTableWidget *m_gvDcsN;
    QTableWidget *m_gvDcsI;
    QListWidget *m_lbSel;
    QListWidget *m_lbValue;
    const TAppSettings &m_settings;
};
