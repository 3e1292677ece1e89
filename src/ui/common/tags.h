#pragma once

#include <QObject>
#include <QVariant>

// The `Tag` number of a widget or action: a command number for the dispatcher, or -2 (keep
// the contents untranslated) and -3 (translate only the first item) for the translation walk.
inline void SetTag(QObject *object, int tag)
{
    object->setProperty("tag", tag);
}

inline int Tag(const QObject *object)
{
    return object->property("tag").toInt();
}
