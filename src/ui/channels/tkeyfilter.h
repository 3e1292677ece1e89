#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The key filter of an in-place editor: typed characters outside `accepted` are dropped
// (editing keys without text, such as the arrows and Delete, pass; a null `accepted` drops
// nothing), and Enter and Escape can be given a meaning of their own.
class TKeyFilter : public QObject
{
    Q_OBJECT
public:
    TKeyFilter(const QString &accepted, QObject *parent);

    // Enter runs this instead of reaching the editor, when set.
    std::function<void()> onEnter;
    // Escape likewise.
    std::function<void()> onEscape;

    static bool Accepts(const QString &accepted, const QString &typed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_accepted;
};
