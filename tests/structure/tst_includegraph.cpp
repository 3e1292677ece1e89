// The shape of the source tree, read from its #include lines: a folder includes only folders
// of lower layers, and no unit (a header with its source) reaches itself again through the
// headers it includes. A circle between two units is where a change to one ripples back into
// itself; an upward include is where the command line ends up linking widgets.
#include <QtTest>

#include <functional>
#include <map>
#include <set>

namespace
{

const QString kSource = QStringLiteral(NQ_SOURCE_DIR "/src/");

// The layers from the bottom; a folder may include its own layer's headers only from itself.
const std::vector<QStringList> kLayers = {
    {"protocol"},
    {"core"},
    {"store", "radio", "report"},
    {"link"},
    {"virtual"},
    {"ui/common", "ui/document"},
    {"ui/settings", "ui/channels", "ui/print", "ui/link"},
    {"ui/service"},
    {"ui/shell"},
    {"app", "cli", "sim"},
};

using TGraph = std::map<QString, std::set<QString>>;

// A file's folder: the first part of its path below src/, two parts below ui/.
QString FolderOf(const QString &relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    if (parts.size() > 2 && parts.first() == QLatin1String("ui"))
        return parts[0] + QLatin1Char('/') + parts[1];
    return parts.first();
}

QString UnitOf(const QString &relative)
{
    return relative.left(relative.lastIndexOf(QLatin1Char('.')));
}

struct TTree {
    TGraph units, folders;
    QStringList unresolved;
};

// Quoted includes name a header beside the file or, through the libraries' include folders,
// a header known by its name alone; system and Qt headers are not ours.
TTree ReadTree()
{
    QStringList files;
    QDirIterator it(kSource, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next().mid(kSource.size());
    std::map<QString, QStringList> byName;
    for (const QString &f : files) byName[f.mid(f.lastIndexOf(QLatin1Char('/')) + 1)] << f;

    TTree tree;
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
    for (const QString &file : files) {
        QFile f(kSource + file);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString dir = QFileInfo(file).path();
        tree.units[UnitOf(file)];
        for (const QByteArray &line : f.readAll().split('\n')) {
            const auto m = include.match(QString::fromUtf8(line));
            if (!m.hasMatch()) continue;
            const QString name = m.captured(1);
            QString target = QDir::cleanPath(dir + QLatin1Char('/') + name);
            if (!files.contains(target)) {
                const QStringList &found = byName[name.mid(name.lastIndexOf(QLatin1Char('/')) + 1)];
                if (found.size() != 1) {
                    // Generated headers (nqversion.h) are not in the tree; a name that two
                    // folders share would make the graph a guess.
                    if (!found.isEmpty()) tree.unresolved << file + QLatin1String(": ") + name;
                    continue;
                }
                target = found.first();
            }
            if (UnitOf(target) != UnitOf(file)) tree.units[UnitOf(file)].insert(UnitOf(target));
            if (FolderOf(target) != FolderOf(file))
                tree.folders[FolderOf(file)].insert(FolderOf(target));
        }
    }
    return tree;
}

// Every circle's members, found by Tarjan's strongly connected components.
QStringList Circles(const TGraph &graph)
{
    std::map<QString, int> index, low;
    QStringList stack, circles;
    std::set<QString> onStack;
    int next = 0;
    std::function<void(const QString &)> visit = [&](const QString &v) {
        index[v] = low[v] = next++;
        stack << v;
        onStack.insert(v);
        const auto out = graph.find(v);
        if (out != graph.end())
            for (const QString &w : out->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        if (low[v] != index[v]) return;
        QStringList members;
        QString w;
        do {
            w = stack.takeLast();
            onStack.erase(w);
            members << w;
        } while (w != v);
        if (members.size() > 1) {
            members.sort();
            circles << members.join(QLatin1String(" <-> "));
        }
    };
    for (const auto &node : graph)
        if (!index.count(node.first)) visit(node.first);
    return circles;
}

int LayerOf(const QString &folder)
{
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i].contains(folder)) return int(i);
    return -1;
}

} // namespace

class TestIncludeGraph : public QObject
{
    Q_OBJECT

private slots:
    void everyIncludeIsFound()
    {
        const TTree tree = ReadTree();
        QVERIFY2(tree.units.size() > 100, "the source tree was not found");
        QVERIFY2(tree.unresolved.isEmpty(), qPrintable(tree.unresolved.join(QLatin1Char('\n'))));
    }

    void foldersIncludeOnlyLowerLayers()
    {
        QStringList wrong;
        for (const auto &[folder, targets] : ReadTree().folders) {
            const int layer = LayerOf(folder);
            if (layer < 0) {
                wrong << folder + QLatin1String(" belongs to no layer");
                continue;
            }
            for (const QString &target : targets)
                if (LayerOf(target) < 0 || LayerOf(target) >= layer)
                    wrong << folder + QLatin1String(" includes ") + target;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void noUnitReachesItself()
    {
        const QStringList circles = Circles(ReadTree().units);
        QVERIFY2(circles.isEmpty(), qPrintable(circles.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestIncludeGraph)
#include "tst_includegraph.moc"
