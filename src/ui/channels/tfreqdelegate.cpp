/*
 * Supplies the in-place frequency editor for a table. createEditor builds a frameless,
 * right-aligned line edit that a TKeyFilter limits to digits and points, and remembers it in
 * m_editor. setModelData hands changed text to onCommit rather than to the model. EndEdit lets
 * outside code close the open editor, with or without committing.
 */
#include "tfreqdelegate.h"

#include "tkeyfilter.h"

#include <QLineEdit>

TFreqDelegate::TFreqDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *TFreqDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                     const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("gvDataEditor"));
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The filter is parented to the editor, so it is deleted along with it.
    editor->installEventFilter(new TKeyFilter(QStringLiteral("0123456789."), editor));
    m_editor = editor;
    if (onCreate) onCreate(editor);
    return editor;
}

void TFreqDelegate::setModelData(QWidget *editor, QAbstractItemModel *,
                                 const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line || !onCommit) return;
    // An unchanged cell is no edit: leaving it must not warn again or mark the data changed.
    if (line->text() == index.data(Qt::EditRole).toString()) return;
    onCommit(index, line->text());
}

void TFreqDelegate::EndEdit(bool commit)
{
    if (!m_editor) return;
    QLineEdit *editor = m_editor;
    // m_editor is cleared before the signals are emitted, so a reentrant EndEdit, or Editor()
    // called during the commit, no longer sees this editor.
    m_editor = nullptr;
    if (commit) emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}
