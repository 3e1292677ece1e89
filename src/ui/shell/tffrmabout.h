#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class TAppSettings;

// The about box, in the language and with the title of `settings`. A click anywhere on it, its
// labels or its panel closes it.
// objectName "fFrmAbout".
class TfFrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfFrmAbout(const TAppSettings &settings, QWidget *parent = nullptr);

    // The notice shown in the memo: heading, first line, an empty line, second line.
    static QString NoticeText(const QString &heading, const QString &line1, const QString &line2);

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *AddLabel(const char *name, const QString &text);

    const TAppSettings &m_settings;
    QLabel *m_icon;
    QFrame *m_noticePanel;
    QLabel *m_noticeHeading;
    QLabel *m_noticeLine1;
    QLabel *m_noticeLine2;
    QPlainTextEdit *m_notice;
};
