#pragma once

#include <QString>

// An exclusive lock on a fleet journal for a whole run, so that two runs on the same journal
// never both read a row as free. Taken on the file itself (flock): it goes with the process,
// however that ends. The journal is created (its header) when missing.
class TJournalLock
{
public:
    TJournalLock() = default;
    ~TJournalLock();
    TJournalLock(const TJournalLock &) = delete;
    TJournalLock &operator=(const TJournalLock &) = delete;

    // False with the reason: the journal cannot be made or opened, or another process holds
    // it (named by its process id and command line when the system tells).
    bool Take(const QString &journal, QString &error);

private:
    int m_fd = -1;
};
