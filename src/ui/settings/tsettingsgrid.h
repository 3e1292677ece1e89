#pragma once

#include <QTableWidget>

class TGridCellDelegate;

// The grid of a settings dialog: a caption row (the header, which a language file
// translates), a fixed, shaded, centred number column "1".."n" and editable value columns
// edited in place. No pop-up menu, no dragging; columns can be resized. Rows and columns
// below are the entry (0-based) and the grid column (0 = the number column).
class TSettingsGrid : public QTableWidget
{
    Q_OBJECT
public:
    TSettingsGrid(const QStringList &captions, const QList<int> &widths, int entries,
                  QWidget *parent);

    TGridCellDelegate *Delegate() const { return m_delegate; }
    void SetColumnAlignment(int column, Qt::Alignment alignment);
    // A click opens the editor of the clicked cell, its text selected.
    void SetEditOnClick(bool on) { m_editOnClick = on; }

    // A caption must never be cut off, whatever the language: run again after translating.
    void FitColumnsToCaptions();

    QString Caption(int column) const;
    QString CellText(int entry, int column) const;
    void SetCellText(int entry, int column, const QString &text);

    // Finishes an open in-place edit as leaving the cell would, so OK does not lose it.
    void EndEdit();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void OnClicked(const QModelIndex &index);

    TGridCellDelegate *m_delegate;
    QList<Qt::Alignment> m_alignment;
    bool m_editOnClick = false;
};
