#pragma once

#include "settingsrules.h"

#include <QStyledItemDelegate>

#include <functional>
#include <optional>

// The in-place editor of a settings grid: a line edit with the column's key filter and
// length limit that opens with its whole text selected. A finished edit is handed to the
// owner's rule instead of being written straight into the cell.
class TGridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using TCommit = std::function<void(int row, int column, const QString &text)>;

    explicit TGridCellDelegate(QObject *parent);

    void SetKeySet(TKeySet set, bool upperCase);
    // A pattern the whole text must keep to (number cells), instead of a key set.
    void SetPattern(const QString &pattern);
    void SetMaxLength(int length) { m_maxLength = length; }
    void SetAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    void SetCommit(TCommit commit) { m_commit = std::move(commit); }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    std::optional<TKeySet> m_keySet;
    bool m_upperCase = false;
    QString m_pattern;
    int m_maxLength = 32767;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    TCommit m_commit;
};
