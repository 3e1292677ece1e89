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

    QGroupBox *gbPorts;
    QListWidget *lvPorts;
    QPushButton *btnRefresh;
    QRadioButton *rbDocument;
    QRadioButton *rbFile;
    QLineEdit *edFile;
    QPushButton *btnFile;
    QLabel *lbIds;
    QLineEdit *edIds;
    QPushButton *btnIds;
    QLabel *lbJournal;
    QLineEdit *edJournal;
    QPushButton *btnJournal;
    QCheckBox *chVerify;
    QTableWidget *gvFleet;
    QLabel *lbLog;
    QPlainTextEdit *mmJournal;
    QLabel *lbSummary;
    QPushButton *btnStart;
    QPushButton *btnStop;
    QPushButton *btnClose;
    // The texts of the states and messages, one item each, so that the language files
    // translate them as they translate a list.
    QListWidget *lbText;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const TDocument &m_doc;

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
