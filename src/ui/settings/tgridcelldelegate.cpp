/*
 * Creates and configures the in-place line edits of a settings grid. The setters only record
 * options; each createEditor call applies them to a new editor, so a change takes effect at the
 * next edit. setModelData passes changed text to the commit callback when one is set, and
 * otherwise writes it into the model.
 */
#include "tgridcelldelegate.h"

#include "tkeyfiltervalidator.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

TGridCellDelegate::TGridCellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void TGridCellDelegate::SetKeySet(TKeySet set, bool upperCase)
{
    m_keySet = set;
    m_upperCase = upperCase;
}

void TGridCellDelegate::SetPattern(const QString &pattern)
{
    m_pattern = pattern;
}

QWidget *TGridCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &) const
{
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setMaxLength(m_maxLength);
    edit->setAlignment(m_alignment);
    // A key set takes precedence over a pattern. With neither, any text up to the maximum length
    // is accepted.
    if (m_keySet)
        edit->setValidator(new TKeyFilterValidator(*m_keySet, m_upperCase, edit));
    else if (!m_pattern.isEmpty())
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(m_pattern), edit));
    return edit;
}

void TGridCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = static_cast<QLineEdit *>(editor);
    edit->setText(index.data(Qt::EditRole).toString());
    // The whole text is selected so the first keystroke replaces it.
    edit->selectAll();
}

void TGridCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    const QString text = static_cast<QLineEdit *>(editor)->text();
    // Passing through a cell is no edit: it must neither clear a group entry nor count as a
    // change of the test frequencies.
    if (text == index.data(Qt::EditRole).toString()) return;
    // When a callback is set, it alone decides what the cell ends up showing; the model is not
    // touched here.
    if (m_commit)
        m_commit(index.row(), index.column(), text);
    else
        model->setData(index, text, Qt::EditRole);
}
