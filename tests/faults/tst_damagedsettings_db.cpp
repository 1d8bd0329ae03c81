// SPDX-License-Identifier: MIT
// The program started over damaged settings files: its configuration file, and the
// element looks, chart pens and window files ("Colors.INI", "GraphColors.INI",
// "config/*.INI"), each empty, binary, truncated or huge. It starts with the defaults
// (a damaged configuration file gives the login dialog and, without the server's
// address, the one connection message), every window loads and paints, nothing crashes.
#include "appearance/diagramappearance.h"
#include "damage.h"
#include "elements/core/element.h"
#include "elements/plant/label.h"
#include "faulttesting.h"
#include "trendchart/levelgraph.h"

#include <QDir>
#include <QMap>

using namespace FaultTesting;

namespace {
const QString kConnectionMessage = QStringLiteral("Ошибка: Не удается подключиться к MySQL серверу.");

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The look and window files in the program folder, by path.
QMap<QString, QByteArray> AppearanceFiles()
{
    const QDir folder(ClientConfig::ProgramFolder());
    QStringList paths;
    for (const QString &name : {QStringLiteral("Colors.INI"), QStringLiteral("GraphColors.INI")}) {
        if (folder.exists(name))
            paths << folder.filePath(name);
    }
    const QDir config(folder.filePath(QStringLiteral("config")));
    for (const QString &name : config.entryList({QStringLiteral("*.INI")}, QDir::Files))
        paths << config.filePath(name);
    QMap<QString, QByteArray> files;
    for (const QString &path : paths)
        files.insert(path, ReadAll(path));
    return files;
}

void WriteAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Puts the files back as given and removes the look files that are not among them.
void Restore(const QMap<QString, QByteArray> &files)
{
    for (const QString &path : AppearanceFiles().keys()) {
        if (!files.contains(path))
            QFile::remove(path);
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        WriteAll(it.key(), it.value());
}
}

class tst_DamagedSettingsDb : public QObject
{
    Q_OBJECT

private:
    QMap<QString, QByteArray> m_before;    // the look files before this test
    QMap<QString, QByteArray> m_genuine;   // as the program writes them
    QByteArray m_genuineConfig;

    // Starts the program with all windows and puts every window through its paces.
    void RunTheProgram(const QStringList &allowedMessages)
    {
        Operator person;
        TFormMain form;
        form.CreateChildWindows();
        form.resize(1280, 1024);
        form.show();
        ExerciseEveryWindow(form);
        for (const QString &message : person.Messages())
            QVERIFY2(allowedMessages.contains(message), qPrintable(message));
    }

private slots:
    void initTestCase()
    {
        if (!TestDatabase::Available())
            QSKIP("no test database server");
        TestDatabase::Reset();
        m_before = AppearanceFiles();
        WriteConfig(ConfigFor(TestDatabase::HostWithPort()));
        {
            Operator person;
            TFormMain form;
            form.CreateChildWindows();
            for (TElement *element : form.findChildren<TElement *>())
                element->SaveConfig();
            for (TLabel *label : form.findChildren<TLabel *>())
                DiagramAppearance::SaveLabelFont(*label);
            for (TLevelGraph *chart : form.findChildren<TLevelGraph *>())
                chart->SaveToIni();
            ClientConfig::SaveConfig(ClientSettings(), ClientConfig::ConfigFileName());
            ClientConfig::SaveColorSets(Program().colors, ClientConfig::ConfigFileName());
        }
        m_genuineConfig = ReadAll(ClientConfig::ConfigFileName());
        m_genuine = AppearanceFiles();
        QVERIFY(m_genuineConfig.contains("[OnColors]"));
        QVERIFY2(m_genuine.size() >= 3, qPrintable(m_genuine.keys().join(u' ')));
    }

    void cleanupTestCase() { Restore(m_before); }

    void init()
    {
        Restore(m_genuine);
        WriteAll(ClientConfig::ConfigFileName(), m_genuineConfig);
    }

    void damagedConfiguration_data() { Damage::AddRows(); }
    void damagedConfiguration()
    {
        QFETCH(int, kind);
        Damage::Write(ClientConfig::ConfigFileName(), m_genuineConfig, Damage::Kind(kind));
        RunTheProgram({kConnectionMessage});
    }

    // A configuration file of many thousand keys under the size limit: read in time,
    // the settings it holds in force.
    void configurationWithManyKeys()
    {
        QByteArray text = m_genuineConfig + "\n[junk]\n";
        for (int i = 0; i < 200000; ++i)
            text += "key" + QByteArray::number(i) + "=value " + QByteArray::number(i) + '\n';
        WriteAll(ClientConfig::ConfigFileName(), text);
        RunTheProgram({});
        QCOMPARE(ClientSettings().Comp, TestDatabase::HostWithPort());
    }

    void damagedLooks_data() { Damage::AddRows(); }
    void damagedLooks()
    {
        QFETCH(int, kind);
        for (auto it = m_genuine.cbegin(); it != m_genuine.cend(); ++it)
            Damage::Write(it.key(), it.value(), Damage::Kind(kind));
        RunTheProgram({});
    }
};

QTEST_MAIN(tst_DamagedSettingsDb)
#include "tst_damagedsettings_db.moc"
