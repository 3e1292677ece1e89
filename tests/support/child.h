#pragma once

// Tests reach a window's widgets as the language files do, by objectName.
#include <QByteArray>
#include <QObject>
#include <QtGlobal>

template <class W> W *Child(const QObject &parent, const char *name)
{
    W *w = parent.findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("%s has no %s %s", qPrintable(parent.objectName()), W::staticMetaObject.className(),
               name);
    return w;
}
