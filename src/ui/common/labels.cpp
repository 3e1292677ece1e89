/*
 * Creates a QLabel named through Named and, when a buddy is given, ties the label to it.
 */
#include "labels.h"

#include "named.h"

#include <QLabel>

QLabel *NewLabel(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    QLabel *label = Named(new QLabel(text, parent), name);
    if (buddy) label->setBuddy(buddy);
    return label;
}
