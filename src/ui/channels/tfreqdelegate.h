#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

#include <QLineEdit>

// The in-place editor of the two frequency columns: a line edit that takes only digits and
// points. The typed text is handed to `onCommit` instead of being written into the model,
// because a typed frequency is checked, clamped and snapped before it becomes a channel.
class TFreqDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TFreqDelegate(QObject *parent = nullptr);

    std::function<void(const QModelIndex &index, const QString &text)> onCommit;
    // Runs on every editor as it is made, for the table to watch it.
    std::function<void(QLineEdit *editor)> onCreate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    // The editor that is open, if any.
    QLineEdit *Editor() const { return m_editor; }
    // Closes the open editor, committing its text or dropping it.
    void EndEdit(bool commit);

private:
    mutable QPointer<QLineEdit> m_editor;
};
