// The yardstick of the start-up benchmark: a bare Qt window with a 16-row table, built with
// the same compiler and flags as nqprg. Reports its first paint and peak memory the way
// nqprg does under NQ_EXIT_AFTER_FIRST_PAINT, then quits.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QTableWidget>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace
{

class FirstPaint : public QObject
{
public:
    explicit FirstPaint(const QElapsedTimer &clock) : m_clock(clock) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, this, [this] {
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("first-paint-ms %lld\npeak-rss-kb %ld\n", m_clock.elapsed(),
                            usage.ru_maxrss);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_clock;
    bool m_done = false;
};

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QMainWindow window;
    auto *table = new QTableWidget(16, 12, &window);
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 12; ++column)
            table->setItem(row, column, new QTableWidgetItem(QString::number(row * column)));
    window.setCentralWidget(table);
    window.resize(1024, 700);
    FirstPaint probe(clock);
    window.installEventFilter(&probe);
    window.show();
    return app.exec();
}
