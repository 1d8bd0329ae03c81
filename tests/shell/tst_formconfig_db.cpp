// SPDX-License-Identifier: MIT
#include "../reports/reporttesting.h"
#include "common/messageboxes.h"
#include "common/programstate.h"
#include "shell/settings/constantsmodel.h"
#include "shell/settings/formconfig.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

// The settings dialog against the test server: the constants table edited through the
// grid (insert, update, delete written at once with bound values; refused input with a
// message, the row unchanged in the database and the other edits kept; a change the
// server refuses), and the connection test beside a connected main session.
class tst_FormConfigDb : public QObject
{
    Q_OBJECT

private slots:
    // Skips the whole class when no test server is reachable and opens the shared gateway once for
    // all tests.
    void initTestCase();
    void init();
    void cleanup();
    void listedByName();
    void insertUpdateDeleteReachDatabase();
    void refusedInput_data();
    void refusedInput();
    void quotesAndBackslashesStoredVerbatim();
    void serverRefusalKeepsOtherEdits();
    void newRowWithoutName();
    void blankNewRowIsDropped();
    void anotherStationChangedTheRow_data();
    void anotherStationChangedTheRow();
    void connectionTest_data();
    void connectionTest();
    void rendersThePages();

private:
    // One table row as read directly from the database; the defaulted == lets whole lists of rows
    // be compared.
    struct Row
    {
        QString name;
        QVariant value;
        QString comment;
        bool operator==(const Row &other) const = default;
    };
    // Reads the table through TestDatabase::Admin, a connection separate from the dialog's,
    // ordered by name so that indices follow name order.
    static QList<Row> TableRows();
    void OpenDialog();
    // The grid is looked up on each call, since the dialog is rebuilt for each test.
    QTableView *Grid() const { return m_dialog->findChild<QTableView *>(); }
    // Can return null, which is why OpenDialog and Settle check it.
    TConstantsModel *Model() const { return m_dialog->Constants(); }
    int RowOf(const QString &name) const { return Model()->RowOf(name); }
    // Waits until every queued step of an edit has run and the model is no longer busy.
    void Settle();
    // The open cell editor of the grid.
    QLineEdit *Editor() const;
    // Types into the open cell editor and presses Enter.
    void TypeAndEnter(const QString &text);
    // Opens the cell's editor in the grid, types the text and presses Enter.
    void EditCell(int row, int column, const QString &text);
    // Clicks a navigator tool button by object name, then waits for whatever it started.
    void ClickNavigator(const QString &name);

    // Opened once in initTestCase and shared by every test as the dialog's main session.
    PlantGateway m_gateway;
    // Rebuilt by OpenDialog for each test and destroyed in cleanup.
    std::unique_ptr<TFormConfig> m_dialog;
    // Every message box the dialog asks for, in order.
    QList<MessageRequest> m_messages;
};

void tst_FormConfigDb::initTestCase()
{
    if (!TestDatabase::Available())
        QSKIP("no test database server");
    // Makes the C locale the default for number text, so parsing and display do not depend on the
    // machine running the tests.
    QLocale::setDefault(QLocale::c());
    QVERIFY(TestDatabase::OpenGateway(m_gateway));
}

void tst_FormConfigDb::init()
{
    // Each test starts from the same three rows. In name order they are ALPHA, KS_LEVEL and
    // PLS_MAX, and KS_LEVEL has a null comment.
    TestDatabase::Reset();
    TestDatabase::Exec(QStringLiteral("insert into setup values ('PLS_MAX', 2500, 'Наибольшая плотность'), "
                                      "('ALPHA', 0.25, 'Коэффициент'), ('KS_LEVEL', 80, NULL)"));
    Program() = ProgramState();
    m_messages.clear();
    MessageBoxes::SetHandler([this](const MessageRequest &request) {
        m_messages.append(request);
        // Questions that offer Yes, such as the delete confirmation, are answered Yes; everything
        // else gets Ok.
        return request.buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    });
}

void tst_FormConfigDb::cleanup()
{
    // The dialog and its model are destroyed before the handler that records their messages is
    // removed.
    m_dialog.reset();
    MessageBoxes::SetHandler({});
}

QList<tst_FormConfigDb::Row> tst_FormConfigDb::TableRows()
{
    QList<Row> rows;
    QSqlQuery query(QStringLiteral("select ConstName, ConstVal, Comment from setup order by ConstName"),
                    TestDatabase::Admin());
    while (query.next())
        rows.append(
            {query.value(0).toString(), query.isNull(1) ? QVariant() : query.value(1), query.value(2).toString()});
    return rows;
}

void tst_FormConfigDb::OpenDialog()
{
    // An empty colour-set file, since the colours are not under test here.
    m_dialog = std::make_unique<TFormConfig>(m_gateway, TFormConfig::ColorSetFile{});
    m_dialog->show();
    // Page 1 holds the constants grid; the model must exist once that page is current.
    m_dialog->findChild<QTabWidget *>()->setCurrentIndex(1);
    QVERIFY(Model());
    // Waits for the first read of the table.
    Settle();
}

void tst_FormConfigDb::Settle()
{
    // Enter commits the editor through a queued call, the dialog writes the change
    // through another one, in the background, and reads the table again; closed editors
    // are deleted later: let all of it happen.
    for (int pass = 0; pass < 4; ++pass) {
        // Sends the queued calls: the commit of the editor, then the write the dialog posts for
        // it.
        QCoreApplication::sendPostedEvents();
        // Closed editors are deleted through deleteLater, which needs DeferredDelete events sent
        // explicitly here; otherwise Editor could still find them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Waits up to 15 seconds for the background write and the new read; four passes cover each
        // step posting the next.
        QVERIFY(QTest::qWaitFor([this] { return !Model() || !Model()->IsBusy(); }, 15000));
    }
}

QLineEdit *tst_FormConfigDb::Editor() const
{
    // Cell editors are children of the viewport; closed ones are hidden until they are deleted, so
    // they are filtered out.
    QList<QLineEdit *> editors = Grid()->viewport()->findChildren<QLineEdit *>();
    editors.removeIf([](const QLineEdit *editor) { return editor->isHidden(); });   // closed ones
    // Zero or several visible editors give null, so TypeAndEnter fails instead of typing into the
    // wrong cell.
    return editors.size() == 1 ? editors.first() : nullptr;
}

void tst_FormConfigDb::TypeAndEnter(const QString &text)
{
    QLineEdit *editor = Editor();
    QVERIFY(editor);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
}

void tst_FormConfigDb::EditCell(int row, int column, const QString &text)
{
    const QModelIndex index = Model()->index(row, column);
    // The cell is made current first, so the grid's current row is the edited one when the editor
    // opens.
    Grid()->setCurrentIndex(index);
    Grid()->edit(index);
    TypeAndEnter(text);
}

void tst_FormConfigDb::ClickNavigator(const QString &name)
{
    m_dialog->findChild<QToolButton *>(name)->click();
    Settle();
}

void tst_FormConfigDb::listedByName()
{
    OpenDialog();
    // Three rows in name order: ALPHA first and PLS_MAX last.
    QCOMPARE(Model()->rowCount(), 3);
    QCOMPARE(Model()->index(0, 0).data().toString(), QStringLiteral("ALPHA"));
    QCOMPARE(Model()->index(2, 0).data().toString(), QStringLiteral("PLS_MAX"));
    QCOMPARE(Model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Значение"));
    QCOMPARE(Grid()->columnWidth(0), 195);
    QCOMPARE(Grid()->columnWidth(1), 98);
}

void tst_FormConfigDb::insertUpdateDeleteReachDatabase()
{
    OpenDialog();
    Grid()->setCurrentIndex(Model()->index(0, 0));
    // Inserts a row and opens its name editor.
    ClickNavigator(QStringLiteral("NavInsert"));
    TypeAndEnter(QStringLiteral("NS_LEVEL"));
    // The insert is written as soon as the name is entered, with a null value and comment.
    QVERIFY(TableRows().contains(Row{QStringLiteral("NS_LEVEL"), QVariant(), QString()}));

    // A comma decimal is accepted: "62,5" is stored as 62.5, and "1e-3" below is stored as 0.001.
    EditCell(RowOf(QStringLiteral("NS_LEVEL")), TConstantsModel::kValue, QStringLiteral("62,5"));
    EditCell(RowOf(QStringLiteral("NS_LEVEL")), TConstantsModel::kComment, QStringLiteral("Уровень НС"));
    EditCell(RowOf(QStringLiteral("ALPHA")), TConstantsModel::kValue, QStringLiteral("1e-3"));
    QVERIFY(m_messages.isEmpty());
    QList<Row> rows = TableRows();
    // Four rows in name order, ALPHA, KS_LEVEL, NS_LEVEL, PLS_MAX, so NS_LEVEL is rows[2].
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].value.toDouble(), 0.001);
    QCOMPARE(rows[2].name, QStringLiteral("NS_LEVEL"));
    QCOMPARE(rows[2].value.toDouble(), 62.5);
    QCOMPARE(rows[2].comment, QStringLiteral("Уровень НС"));
    // The grid stays on the edited row after the copy is read again.
    QCOMPARE(Grid()->currentIndex().row(), RowOf(QStringLiteral("ALPHA")));

    Grid()->setCurrentIndex(Model()->index(RowOf(QStringLiteral("KS_LEVEL")), 0));
    // The delete asks first; the handler answers Yes, and the row leaves both the table and the
    // model.
    ClickNavigator(QStringLiteral("NavDelete"));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("Удалить запись?"));
    rows = TableRows();
    QCOMPARE(rows.size(), 3);
    QVERIFY(std::none_of(rows.begin(), rows.end(), [](const Row &row) { return row.name == "KS_LEVEL"; }));
    QCOMPARE(Model()->rowCount(), 3);
}

void tst_FormConfigDb::refusedInput_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const int name = TConstantsModel::kName;
    // The message names the limit of 30 characters; here the name has 31.
    QTest::newRow("name of 31 characters")
        << "ALPHA" << name << QString(31, QLatin1Char('N')) << "не может быть длиннее 30 символов";
    QTest::newRow("duplicate name") << "ALPHA" << name << "PLS_MAX"
                                    << "«PLS_MAX» уже есть";
    // Names are compared without surrounding blanks and without case, so " pls_max  " clashes with
    // PLS_MAX.
    QTest::newRow("duplicate in other case and blanks") << "ALPHA" << name << " pls_max  "
                                                        << "уже есть";
    QTest::newRow("empty name") << "ALPHA" << name << "   "
                                << "не может быть пустым";
    QTest::newRow("value not a number") << "ALPHA" << int(TConstantsModel::kValue) << "abc"
                                        << "должно быть числом, а не «abc»";
    QTest::newRow("value with two points") << "ALPHA" << int(TConstantsModel::kValue) << "1.2.3"
                                           << "должно быть числом";
    // The comment has 252 characters, against the limit of 251 named in the message.
    QTest::newRow("description of 252 characters")
        << "ALPHA" << int(TConstantsModel::kComment) << QString(252, QLatin1Char('x')) << "длиннее 251";
}

void tst_FormConfigDb::refusedInput()
{
    QFETCH(QString, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, message);

    OpenDialog();
    // A valid edit written first: the refused one that follows must not undo it.
    EditCell(RowOf(QStringLiteral("KS_LEVEL")), TConstantsModel::kValue, QStringLiteral("81"));
    const QList<Row> before = TableRows();
    EditCell(RowOf(row), column, text);

    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].caption, QStringLiteral("Ошибка"));
    QVERIFY2(m_messages[0].text.contains(message), qPrintable(m_messages[0].text));
    // The refused input writes nothing, and the grid drops it: the model is not dirty and ALPHA
    // still shows 0.25.
    QCOMPARE(TableRows(), before);
    // In name order, before[1] is KS_LEVEL.
    QCOMPARE(before[1].value.toDouble(), 81.0);   // the edit made before stays
    QVERIFY(!Model()->IsDirty());
    QCOMPARE(Model()->index(RowOf(QStringLiteral("ALPHA")), TConstantsModel::kValue).data().toDouble(), 0.25);
}

void tst_FormConfigDb::quotesAndBackslashesStoredVerbatim()
{
    // The name and comment are full of quotes, backslashes and SQL text; both must come back
    // exactly as typed, since the writes use bound values.
    const QString name = QStringLiteral("it's \\\"q\"");
    const QString comment = QStringLiteral("'); delete from setup; -- \\' \\\\ \"");
    OpenDialog();
    EditCell(RowOf(QStringLiteral("ALPHA")), TConstantsModel::kName, name);
    // After the rename, the row is found under its new name.
    EditCell(RowOf(name), TConstantsModel::kComment, comment);
    QVERIFY(m_messages.isEmpty());
    const QList<Row> rows = TableRows();
    // The rename changed the row in place: there are still three rows.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].name, name);
    QCOMPARE(rows[0].value.toDouble(), 0.25);
    QCOMPARE(rows[0].comment, comment);
}

void tst_FormConfigDb::serverRefusalKeepsOtherEdits()
{
    OpenDialog();
    // Another station adds the name after the copy was read: only the server knows it.
    TestDatabase::Exec(QStringLiteral("insert into setup values ('LATE', 1, 'other station')"));
    // The model is edited directly, without the grid; the writes happen during Settle.
    Model()->setData(Model()->index(RowOf(QStringLiteral("ALPHA")), TConstantsModel::kValue), QStringLiteral("7"));
    Model()->insertRow(Model()->rowCount());
    Model()->setData(Model()->index(Model()->rowCount() - 1, TConstantsModel::kName), QStringLiteral("LATE"));
    Model()->setData(Model()->index(Model()->rowCount() - 1, TConstantsModel::kValue), QStringLiteral("2"));
    // During Settle the ALPHA update goes through, and the server refuses the duplicate insert of
    // LATE.
    Settle();

    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].text.startsWith(QStringLiteral("Сервер не принял")), qPrintable(m_messages[0].text));
    const QList<Row> rows = TableRows();
    QCOMPARE(rows.size(), 4);
    // ALPHA is rows[0]; its new value 7 was written before the refusal.
    QCOMPARE(rows[0].value.toDouble(), 7.0);   // written before the refusal
    // The other station's row is left as it was.
    QCOMPARE(rows[2], (Row{QStringLiteral("LATE"), 1.0, QStringLiteral("other station")}));
    QVERIFY(Model()->IsDirty());   // the refused insert is kept
    // The refused row keeps its value 2 in the model.
    QCOMPARE(Model()->index(Model()->rowCount() - 1, TConstantsModel::kValue).data().toDouble(), 2.0);

    // Renamed, the kept row goes through, and the earlier edit is not written twice.
    m_messages.clear();
    // Renaming the kept row makes its insert go through. The ALPHA update is not sent again, and
    // the table reaches five rows.
    Model()->setData(Model()->index(Model()->rowCount() - 1, TConstantsModel::kName), QStringLiteral("LATE2"));
    Settle();
    QVERIFY(m_messages.isEmpty());
    QVERIFY(TableRows().contains(Row{QStringLiteral("LATE2"), 2.0, QString()}));
    QCOMPARE(TableRows().size(), 5);
}

void tst_FormConfigDb::newRowWithoutName()
{
    OpenDialog();
    // The last row is made current, so the inserted row ends up last (row = rowCount - 1).
    Grid()->setCurrentIndex(Model()->index(Model()->rowCount() - 1, 0));
    ClickNavigator(QStringLiteral("NavInsert"));
    const int row = Model()->rowCount() - 1;
    // A value without a name is held back without a message.
    EditCell(row, TConstantsModel::kValue, QStringLiteral("5"));
    QVERIFY(m_messages.isEmpty());   // waits for its name
    // Leaving the row reports the missing name. Nothing is written, and the row stays in the
    // model: 4 rows there, 3 in the table.
    ClickNavigator(QStringLiteral("NavFirst"));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages[0].text.contains(QStringLiteral("нет краткого имени")));
    QCOMPARE(TableRows().size(), 3);
    QCOMPARE(Model()->rowCount(), 4);

    m_messages.clear();
    // Once named, the held row is written with its value 5.
    EditCell(row, TConstantsModel::kName, QStringLiteral("ZETA"));
    QVERIFY(m_messages.isEmpty());
    QVERIFY(TableRows().contains(Row{QStringLiteral("ZETA"), 5.0, QString()}));
}

void tst_FormConfigDb::blankNewRowIsDropped()
{
    OpenDialog();
    Grid()->setCurrentIndex(Model()->index(0, 0));
    ClickNavigator(QStringLiteral("NavInsert"));
    QCOMPARE(Model()->rowCount(), 4);
    // Moving focus to the grid closes the new row's name editor with no text in it.
    Grid()->setFocus();   // the open editor closes without text
    // Leaving a new row that is still blank drops it without a message or a write.
    ClickNavigator(QStringLiteral("NavLast"));
    QCOMPARE(Model()->rowCount(), 3);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(TableRows().size(), 3);
}

void tst_FormConfigDb::anotherStationChangedTheRow_data()
{
    QTest::addColumn<bool>("deleted");    // the other station deletes the row, else renames it
    QTest::addColumn<bool>("deleting");   // this station deletes the row, else changes its value
    QTest::newRow("renamed, then changed here") << false << false;
    QTest::newRow("renamed, then deleted here") << false << true;
    QTest::newRow("deleted, then changed here") << true << false;
    QTest::newRow("deleted, then deleted here") << true << true;
}

// Two stations with the constants open: the other one renames or deletes a row after
// this one has read the table. This station's change of that row then finds no row: it
// says so, writes nothing, and reads the table again.
void tst_FormConfigDb::anotherStationChangedTheRow()
{
    QFETCH(bool, deleted);
    QFETCH(bool, deleting);
    OpenDialog();
    // A second gateway and dialog act as the other station, with a session of their own.
    PlantGateway otherGateway;
    QVERIFY(TestDatabase::OpenGateway(otherGateway));
    TFormConfig other(otherGateway, TFormConfig::ColorSetFile{});
    other.show();
    other.findChild<QTabWidget *>()->setCurrentIndex(1);
    TConstantsModel *theirs = other.Constants();
    // Waits until the other station has read all three rows.
    QVERIFY(QTest::qWaitFor([theirs] { return !theirs->IsBusy() && theirs->rowCount() == 3; }, 15000));
    const int theirRow = theirs->RowOf(QStringLiteral("ALPHA"));
    if (deleted)
        theirs->removeRow(theirRow);
    else
        theirs->setData(theirs->index(theirRow, TConstantsModel::kName), QStringLiteral("ALPHA2"));
    // Writes the other station's change and waits for it to finish.
    theirs->Apply();
    QVERIFY(QTest::qWaitFor([theirs] { return !theirs->IsBusy(); }, 15000));
    // The table after the other station's change is what this station must leave untouched.
    const QList<Row> afterOther = TableRows();

    if (deleting) {
        Grid()->setCurrentIndex(Model()->index(RowOf(QStringLiteral("ALPHA")), 0));
        ClickNavigator(QStringLiteral("NavDelete"));
        // The first message is the delete confirmation; only the error should remain.
        m_messages.removeFirst();   // "Удалить запись?"
    } else {
        EditCell(RowOf(QStringLiteral("ALPHA")), TConstantsModel::kValue, QStringLiteral("9"));
    }
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].caption, QStringLiteral("Ошибка"));
    QVERIFY2(m_messages[0].text.contains(QStringLiteral("другая станция")), qPrintable(m_messages[0].text));
    QCOMPARE(TableRows(), afterOther);
    // The copy is the table as it now is.
    QVERIFY(!Model()->IsDirty());
    // The reread copy no longer has ALPHA and has ALPHA2 only if the row was renamed.
    QCOMPARE(RowOf(QStringLiteral("ALPHA")), -1);
    QCOMPARE(RowOf(QStringLiteral("ALPHA2")) >= 0, !deleted);
    QCOMPARE(Model()->rowCount(), int(afterOther.size()));
}

void tst_FormConfigDb::connectionTest_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");

    QTest::newRow("test server") << TestDatabase::HostWithPort() << "Тест подключения"
                                 << "Подключение к серверу успешно установлено.";
    QTest::newRow("wrong host") << "127.0.0.1:1"
                                << "Ошибка"
                                << "Не удалось подключиться к MySQL серверу.";
}

void tst_FormConfigDb::connectionTest()
{
    QFETCH(QString, host);
    QFETCH(QString, caption);
    QFETCH(QString, text);

    // A snapshot of the main session's parameters, taken before the dialog exists.
    const ConnectionParams params = m_gateway.Params();
    OpenDialog();
    // OpenDialog leaves page 1 current, so the model exists; the connection fields are on page 0.
    m_dialog->findChild<QTabWidget *>()->setCurrentIndex(0);
    m_dialog->findChild<QLineEdit *>(QStringLiteral("EditMySQL_Host"))->setText(host);
    m_dialog->findChild<QLineEdit *>(QStringLiteral("EditMySQL_Login"))->setText(TestDatabase::OperatorLogin());
    m_dialog->findChild<QLineEdit *>(QStringLiteral("EditMySQL_Password"))->setText(TestDatabase::OperatorPassword());
    // The test connects with the typed host and operator login, separately from the main session.
    m_dialog->findChild<QPushButton *>(QStringLiteral("ButMySQL_Test"))->click();

    QTRY_COMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].caption, caption);
    QCOMPARE(m_messages[0].text, text);
    // Whether the test succeeds or fails, the main session stays connected and keeps its
    // parameters.
    QVERIFY(m_gateway.Connected());
    QCOMPARE(m_gateway.Params(), params);
    // The main session still reads.
    Model()->Open();
    Settle();
    QCOMPARE(Model()->rowCount(), 3);
}

// The three pages as the operator sees them, saved as config-*.png in the build folder.
void tst_FormConfigDb::rendersThePages()
{
    // Three more rows, so the constants page shows a fuller grid.
    TestDatabase::Exec(
        QStringLiteral("insert into setup values ('URNS_MIN', 20, 'Нижний предел уровня в сборнике НС, %'), "
                       "('DSUS_STEP', 2.5, 'Шаг перемещения делителя потока, %'), "
                       "('TNK_NOM', 450, 'Номинальная нагрузка на фабрику, т/ч')"));
    // Set before OpenDialog, so the connection page shows them.
    ClientSettings().Comp = QStringLiteral("192.168.10.5");
    ClientSettings().Login = QStringLiteral("operator");
    ClientSettings().SavePassword = true;
    OpenDialog();
    auto *pages = m_dialog->findChild<QTabWidget *>();
    m_dialog->findChild<QLineEdit *>(QStringLiteral("EditMySQL_Password"))->setText(QStringLiteral("secret"));
    // HM_BINARY_DIR is taken from the build.
    const QString folder = QStringLiteral(HM_BINARY_DIR);
    const QStringList names = {QStringLiteral("config-connection"), QStringLiteral("config-constants"),
                               QStringLiteral("config-colors")};
    for (int page = 0; page < names.size(); ++page) {
        pages->setCurrentIndex(page);
        if (page == 0)
            m_dialog->findChild<QLineEdit *>(QStringLiteral("EditMySQL_Password"))->setText(QStringLiteral("secret"));
        if (page == 1)
            Grid()->setCurrentIndex(Model()->index(1, TConstantsModel::kValue));
        const QImage image = m_dialog->grab().toImage();
        // Each page is grabbed at 696 x 484 pixels.
        QCOMPARE(image.size(), QSize(696, 484));
        QVERIFY(image.save(QDir(folder).filePath(names[page] + QStringLiteral(".png"))));
    }
}

// Creates the application and runs each private slot, with init before and cleanup after every
// test function.
QTEST_MAIN(tst_FormConfigDb)
#include "tst_formconfig_db.moc"
