#pragma once

#include <QDialog>
#include <QStringList>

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
class TFleetEngine;
struct TDocument;
struct TFleetReport;

// The fleet window: one configuration written into the radios on many ports at once, each
// port with its row of state and progress, the journal's lines beneath. A radio that fails
// never stops the others; Stop lets the radios being written finish and starts no other.
// The configuration is the document it is given, or a data file.
class TfFleetWrite : public QDialog
{
    Q_OBJECT
public:
    explicit TfFleetWrite(const TDocument &doc, QWidget *parent = nullptr);
    ~TfFleetWrite() override;

    // The ticked ports; the list offers the present ones (ticked at first), then the virtual
    // fleets.
    QStringList CheckedPorts() const;
    bool IsRunning() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const TDocument &m_doc;
    QGroupBox *m_portsGroup;
    QListWidget *m_portList;
    QPushButton *m_refreshButton;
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
    void Start();
    void Show(const TFleetReport &report);
    void Finished();
    void UpdateButtons();
    QString Say(int text) const;
    QString Cause(const TFleetReport &report) const;

    std::unique_ptr<TFleetEngine> m_fleet;
    QStringList m_rows; // the port of every table row
};
