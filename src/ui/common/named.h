#pragma once

#include <QString>

// Language files and tests address widgets by their objectName, which keeps the names the
// radio's dealers know (`cbjg`, `btnOk`); the C++ member beside it says what the widget is.
// Naming at construction keeps both on one line: `pttButton = Named(new QPushButton, "btnPtt")`.
template <class T> T *Named(T *object, const QString &name)
{
    object->setObjectName(name);
    return object;
}

template <class T> T *Named(T *object, const char *name)
{
    return Named(object, QString::fromLatin1(name));
}
