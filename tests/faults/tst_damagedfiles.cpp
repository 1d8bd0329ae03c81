// SPDX-License-Identifier: MIT
// Report templates, record-store files and window layouts that are empty, binary,
// truncated or huge: the print window shows what it can, the record store lists what it
// can read and keeps what it cannot, a layout is refused with a reason; nothing crashes.
#include "common/messageboxes.h"
#include "common/programstate.h"
#include "damage.h"
#include "elements/core/layoutloader.h"
#include "recordstore/inidataset.h"
#include "reports/formwebprint.h"

#include <QDir>
#include <QTemporaryDir>

namespace {
// Returns an empty array when the file cannot be opened, so a missing resource gives empty input
// instead of an error.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 2009-01-07 07:00 as days since 1899-12-30.
constexpr double kSevenOClock = 39820.0 + 7.0 / 24.0;
}

class tst_DamagedFiles : public QObject
{
    Q_OBJECT

private:
    // Caption and text of each message box raised during a test, joined by ": "; emptied before
    // every test by init.
    QStringList m_messages;

private slots:
    void initTestCase()
    {
        // Message boxes are recorded rather than shown and answered with Ok, so the tests run
        // without anyone at the screen.
        MessageBoxes::SetHandler([this](const MessageRequest &request) {
            m_messages << request.caption + QStringLiteral(": ") + request.text;
            return QMessageBox::Ok;
        });
        // Every other dialog is rejected as soon as it opens.
        MessageBoxes::SetDialogHandler([](QDialog *) { return int(QDialog::Rejected); });
    }

    void init() { m_messages.clear(); }

    // Each damage test runs once per row added by Damage::AddRows and reads its damage kind from
    // the kind column.
    void damagedTemplate_data() { Damage::AddRows(); }
    void damagedTemplate()
    {
        QFETCH(int, kind);
        QTemporaryDir folder;
        // The program's temp directory is moved into the test folder and then created, because
        // QTemporaryDir makes only its own root.
        ClientSettings().TempDir = folder.filePath(QStringLiteral("Temp"));
        QDir().mkpath(ClientSettings().TempDir);
        const QString path = folder.filePath(QStringLiteral("PrintWeb1.html"));
        Damage::Write(path, ReadAll(QStringLiteral(":/templates/PrintWeb1.html")), Damage::Kind(kind));

        TFormWebPrint window;
        const bool shown =
            window.PrintFromTemplate(path, {QStringLiteral("QRLabelTitle"), QStringLiteral("pic1.BMP")},
                                     {QStringLiteral("Title"), folder.filePath(QStringLiteral("pic1.bmp"))});
        // Shown, or refused with the template message; nothing else.
        QVERIFY(shown || m_messages == QStringList{QStringLiteral("Ошибка: Не могу открыть файл шаблона.")});
        // When the window did show, the file it last produced must exist.
        QVERIFY(!shown || QFile::exists(window.LastFile()));
    }

    void damagedRecordFile_data() { Damage::AddRows(); }
    void damagedRecordFile()
    {
        QFETCH(int, kind);
        QTemporaryDir root;
        TIniDataSet store;
        store.SetRootDir(root.path());
        store.SetTableName(QStringLiteral("Den"));
        store.SetFieldList({QStringLiteral("RecordTime"), QStringLiteral("Value")});
        store.SetActive(true);
        // Records are half a minute apart (i / 1440 / 2 days is 30 s). The 100 of them run from
        // 07:00:00 to 07:49:30, inside the hour that hourFile is named for.
        for (int i = 0; i < 100; ++i) {
            QVERIFY(store.Append(kSevenOClock + i / 1440.0 / 2));
            QVERIFY(store.SetFieldValByName(QStringLiteral("Value"), QString::number(i)));
        }
        // The store is closed before the damage and reopened after it, so it reads the damaged
        // file fresh.
        store.SetActive(false);
        const QString hourFile = store.FileNameByTime(kSevenOClock);
        const QByteArray genuine = ReadAll(hourFile);
        Damage::Write(hourFile, genuine, Damage::Kind(kind));
        const QByteArray damaged = ReadAll(hourFile);

        // An oversized file cannot be read: its records are not listed, and an append to
        // its hour is refused rather than writing over it.
        const bool readable = Damage::Kind(kind) != Damage::Kind::Huge;
        store.SetActive(true);
        QVERIFY(store.GetActive());
        // Damage can only lose records, never add them, so the count stays at most the 100
        // written.
        QVERIFY(store.GetRecordCount() <= 100);
        int visited = 0;
        for (bool ok = store.First(); ok; ok = store.Next()) {
            store.GetFieldValByName(QStringLiteral("Value"));
            ++visited;
        }
        // Walking with First and Next must reach exactly as many records as GetRecordCount
        // reports, and reading a value must not fail on any of them.
        QCOMPARE(visited, store.GetRecordCount());
        const int before = store.GetRecordCount();
        // 59.5 / 1440 days after 07:00 is 07:59:30, still the damaged file's hour.
        QCOMPARE(store.Append(kSevenOClock + 59.5 / 1440.0), readable);
        store.SetActive(false);
        // Reopening checks that the appended record was really stored.
        store.SetActive(true);
        QCOMPARE(store.GetRecordCount(), before + (readable ? 1 : 0));
        store.SetActive(false);
        // An unreadable file must be left exactly as the damage wrote it.
        if (!readable)
            QCOMPARE(ReadAll(hourFile), damaged);
        // Damage to the record file must never raise a message box.
        QVERIFY(m_messages.isEmpty());
    }

    void damagedLayout_data() { Damage::AddRows(); }
    void damagedLayout()
    {
        QFETCH(int, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("FormMnemo.json"));
        Damage::Write(path, ReadAll(QStringLiteral(":/layouts/FormMnemo.json")), Damage::Kind(kind));
        QWidget root;
        LayoutLoader loader;
        // Every damage kind must make the loader refuse the layout and give a non-empty reason.
        QVERIFY(!loader.Load(path, &root));
        QVERIFY(!loader.ErrorString().isEmpty());
        QVERIFY2(root.children().isEmpty(), "a refused layout leaves nothing in the window");
    }
};

QTEST_MAIN(tst_DamagedFiles)
#include "tst_damagedfiles.moc"
