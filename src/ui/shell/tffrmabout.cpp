#include "tffrmabout.h"

#include "common/tags.h"
#include "common/translateform.h"
#include "nqversion.h"
#include "tapp.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

TfFrmAbout::TfFrmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ImApp(new QLabel(this)), Panel1(new QFrame(this)), Label5(new QLabel(Panel1)),
      Label6(new QLabel(Panel1)), Label7(new QLabel(Panel1)), Memo1(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("fFrmAbout"));
    ImApp->setObjectName(QStringLiteral("ImApp"));
    ImApp->setFixedSize(32, 32);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);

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
        {Label5, "Label5", "警告："},
        {Label6, "Label6", "本软件受著作权法和国际条约保护。"},
        {Label7, "Label7", "未经授权擅自复制或传播本软件的全部或部分，将承担民事和刑事责任。"},
    };
    auto *panelLayout = new QVBoxLayout(Panel1);
    for (const auto &n : notice) {
        n.label->setObjectName(QLatin1String(n.name));
        n.label->setText(QString::fromUtf8(n.text));
        panelLayout->addWidget(n.label);
    }
    Panel1->hide();

    auto *layout = new QGridLayout(this);
    layout->addWidget(ImApp, 0, 0, Qt::AlignTop);
    layout->addLayout(text, 0, 1);
    layout->addWidget(Memo1, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    Memo1->setFixedHeight(120);
    setFixedSize(400, 290);

    for (QLabel *label : findChildren<QLabel *>())
        label->installEventFilter(this);
    Panel1->installEventFilter(this);
}

QLabel *TfFrmAbout::AddLabel(const char *name, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    return label;
}

QString TfFrmAbout::NoticeText(const QString &heading, const QString &line1, const QString &line2)
{
    return QStringList{heading, line1, QString(), line2}.join(QLatin1Char('\n'));
}

void TfFrmAbout::showEvent(QShowEvent *event)
{
    ImApp->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    TranslateForm(this, App().Doc.All.LanguageName, false);
    setWindowTitle(App().Doc.All.AppTitle);
    Memo1->setPlainText(NoticeText(Label5->text(), Label6->text(), Label7->text()));
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TfFrmAbout::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    close();
}

bool TfFrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
