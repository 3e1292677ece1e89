/*
 * Filters key presses for the widget it watches. Enter and Escape go to the callbacks when set,
 * Control and Alt combinations pass, and any other key is dropped when its text has a printable
 * character outside m_accepted.
 */
#include "tkeyfilter.h"

#include <QKeyEvent>

TKeyFilter::TKeyFilter(const QString &accepted, QObject *parent)
    : QObject(parent), m_accepted(accepted)
{
}

bool TKeyFilter::Accepts(const QString &accepted, const QString &typed)
{
    // Only a null string accepts everything; an empty, non-null one rejects every printable
    // character.
    if (accepted.isNull()) return true;
    for (const QChar ch : typed)
        if (ch.isPrint() && !accepted.contains(ch)) return false;
    return true;
}

bool TKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Without onEnter, Enter goes through to the editor.
        if (!onEnter) return false;
        onEnter();
        return true;
    }
    if (key->key() == Qt::Key_Escape && onEscape) {
        onEscape();
        return true;
    }
    // Shortcuts such as copy and paste carry a modifier; a pasted text is checked on commit.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    return !Accepts(m_accepted, key->text());
}
