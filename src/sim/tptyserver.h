#pragma once

#include <QString>

#include <csignal>

class TVirtualRadio;

// The radio's end of a pseudo-terminal. The bytes a program writes to the terminal reach
// the radio at the line rate (or at once when unpaced) and its answers come back the same
// way. A second descriptor on the terminal side stays open the whole time, so a program
// may close and reopen the port without the server seeing a hang-up.
class TPtyServer
{
public:
    TPtyServer(TVirtualRadio &radio, bool paced, const QString &stateFile);
    // Says on standard error each time a program wakes the radio.
    void SetVerbose(bool verbose) { m_verbose = verbose; }
    ~TPtyServer();

    // The device path, or an empty text with `error` set.
    QString Open(QString &error);
    // Serves until `stop` becomes non-zero or the radio hangs up (a fault): the terminal
    // is then closed, as a radio that drops the line would leave it. Saves the state
    // whenever programming mode ends, and at the end; false when the state could not be
    // kept at the end (the reason has gone to standard error).
    bool Serve(const volatile std::sig_atomic_t &stop);

private:
    bool SaveState();

    TVirtualRadio &m_radio;
    bool m_paced;
    bool m_verbose = false;
    QString m_stateFile;
    int m_master = -1;
    int m_slave = -1;
};
