/*
 * Builds the about dialog: a column of labels beside the icon, with a read-only memo below. The
 * three notice lines sit in a panel that is never shown. Each showEvent first translates the form,
 * then copies those labels' texts into the memo and centres the dialog over the parent's window.
 * The dialog filters mouse presses on every label and on the panel, and mousePressEvent covers
 * presses on the dialog itself, so any click closes it.
 */
#include "tffrmabout.h"

#include "common/named.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "nqversion.h"
#include "tappsettings.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

TfFrmAbout::TfFrmAbout(const TAppSettings &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_settings(settings), m_icon(Named(new QLabel(this), "ImApp")),
      m_noticePanel(Named(new QFrame(this), "Panel1")), m_noticeHeading(new QLabel(m_noticePanel)),
      m_noticeLine1(new QLabel(m_noticePanel)), m_noticeLine2(new QLabel(m_noticePanel)),
      m_notice(Named(new QPlainTextEdit(this), "Memo1"))
{
    setObjectName(QStringLiteral("fFrmAbout"));
    m_icon->setFixedSize(32, 32);
    m_notice->setReadOnly(true);

    auto *text = new QVBoxLayout;
    text->addWidget(AddLabel("Label1", QStringLiteral("澜拓用户编程软件")));
    text->addWidget(AddLabel("Label2", QStringLiteral("版本：VER07.01")));
    // This build's own version, beside the one the language files carry; no file changes it.
    QLabel *build = AddLabel("lbBuild", QStringLiteral("NQ-PRG " NQ_VERSION));
    SetTag(build, -2);
    text->addWidget(build);
    text->addWidget(AddLabel("Label3", QStringLiteral("日期：2007年05月18日")));
    text->addSpacing(6);
    text->addWidget(AddLabel("Label4", QStringLiteral("版权所有 © 澜拓通信")));
    text->addWidget(AddLabel("Label8", QStringLiteral("保留所有权利。")));

    // The notice lives in hidden labels so that a language file can translate it; the memo
    // shows it.
    const struct {
        QLabel *label;
        const char *name;
        const char *text;
    } notice[] = {
        {m_noticeHeading, "Label5", "警告："},
        {m_noticeLine1, "Label6", "本软件受著作权法和国际条约保护。"},
        {m_noticeLine2, "Label7",
         "未经授权擅自复制或传播本软件的全部或部分，将承担民事和刑事责任。"},
    };
    auto *panelLayout = new QVBoxLayout(m_noticePanel);
    for (const auto &n : notice) {
        // Named hands back the label it names, so its text is set in the same expression.
        Named(n.label, n.name)->setText(QString::fromUtf8(n.text));
        panelLayout->addWidget(n.label);
    }
    // The panel stays hidden: its labels only carry text for the memo.
    m_noticePanel->hide();

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_icon, 0, 0, Qt::AlignTop);
    layout->addLayout(text, 0, 1);
    layout->addWidget(m_notice, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    m_notice->setFixedHeight(120);
    // The dialog's size is fixed; the memo has a fixed height of 120 inside it.
    setFixedSize(400, 290);

    // findChildren searches recursively, so the notice labels inside the panel are filtered too.
    // Only labels that exist at this point get the filter.
    for (QLabel *label : findChildren<QLabel *>())
        label->installEventFilter(this);
    m_noticePanel->installEventFilter(this);
}

QLabel *TfFrmAbout::AddLabel(const char *name, const QString &text)
{
    return Named(new QLabel(text, this), name);
}

QString TfFrmAbout::NoticeText(const QString &heading, const QString &line1, const QString &line2)
{
    // For example, heading "H" with lines "A" and "B" gives "H\nA\n\nB".
    return QStringList{heading, line1, QString(), line2}.join(QLatin1Char('\n'));
}

void TfFrmAbout::showEvent(QShowEvent *event)
{
    m_icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    // Translation runs on every show, before the notice is copied, so the memo gets the translated
    // texts.
    TranslateForm(this, m_settings, false);
    setWindowTitle(m_settings.AppTitle);
    m_notice->setPlainText(
        NoticeText(m_noticeHeading->text(), m_noticeLine1->text(), m_noticeLine2->text()));
    // Read out under its heading, in the language shown.
    m_notice->setAccessibleName(
        m_noticeHeading->text().remove(QLatin1Char(':')).remove(QChar(0xFF1A)));
    // The dialog is moved so its centre matches the centre of the parent's top-level window. For a
    // window centred at (500, 400) and a 400×290 dialog with rect centre (199, 144), the dialog
    // moves to (301, 256).
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TfFrmAbout::mousePressEvent(QMouseEvent *event)
{
    // Accepting the event stops the press from going on to the parent.
    event->accept();
    close();
}

bool TfFrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // The press is consumed (true is returned), so the label or panel it was aimed at never
    // handles it.
    if (event->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
