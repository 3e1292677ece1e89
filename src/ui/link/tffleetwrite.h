#pragma once

#include "comports.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TAppSettings;
class TFleetEngine;
struct TDocument;
struct TFleetChoices;
struct TFleetReport;

// The fleet window: one configuration written into the radios on many ports at once, each
// port with its row of state and progress, the journal's lines beneath. A radio that fails
// never stops the others; Stop lets the radios being written finish and starts no other.
// The configuration is the document it is given, or a data file.
class TfFleetWrite : public QDialog
{
    Q_OBJECT
public:
    // `remembered`, when given, holds what the window was set to last time; the window
    // starts from it and keeps its choices there when it closes.
    TfFleetWrite(const TDocument &doc, const TAppSettings &settings, QWidget *parent = nullptr,
                 TFleetChoices *remembered = nullptr);
    ~TfFleetWrite() override;

    // The ticked ports; the list offers the present ones, those the user named by path, then
    // the virtual fleets. The first time the adapters are ticked, and no built-in port.
    QStringList CheckedPorts() const;
    bool IsRunning() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const TDocument &m_doc;
    const TAppSettings &m_settings;
    TFleetChoices *m_remembered;
    QGroupBox *m_portsGroup;
    QListWidget *m_portList;
    QPushButton *m_refreshButton;
    QLineEdit *m_portEdit;
    QPushButton *m_addPortButton;
    QRadioButton *m_fromDocument;
    QRadioButton *m_fromFile;
    QLineEdit *m_fileEdit;
    QPushButton *m_fileButton;
    QLabel *m_idsCaption;
    QLineEdit *m_idsEdit;
    QPushButton *m_idsButton;
    QLabel *m_journalCaption;
    QLineEdit *m_journalEdit;
    QPushButton *m_journalButton;
    QCheckBox *m_verifyBox;
    QTableWidget *m_radioTable;
    QLabel *m_logCaption;
    QPlainTextEdit *m_log;
    QLabel *m_summary;
    QPushButton *m_startButton;
    QPushButton *m_stopButton;
    QPushButton *m_closeButton;
    // The texts of the states and messages, one item each, so that the language files
    // translate them as they translate a list.
    QListWidget *m_texts;

    void LoadPorts();
    // The port named in the entry below the list: ticked there when the list has it, else
    // added to the list, ticked.
    void AddPort();
    void Remember() const;
    void Start();
    void Show(const TFleetReport &report);
    void Finished();
    void UpdateButtons();
    QString Say(int text) const;
    QString Cause(const TFleetReport &report) const;

    std::unique_ptr<TFleetEngine> m_fleet;
    QStringList m_rows;  // the port of every table row
    QStringList m_added; // the ports the user named, in the list after the present ones
    QVector<TPortInfo> m_present;
};
