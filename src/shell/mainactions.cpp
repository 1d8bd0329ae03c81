// SPDX-License-Identifier: MIT
#include "mainactions.h"

#include "actionicons.h"

#include <QAction>
#include <QWidget>

namespace {
// One row of the action table. `member` selects which field of TMainActions receives the created
// action.
struct Declaration
{
    TMainActions::Member member;
    // Object name given to the QAction.
    const char *name;
    // UTF-8 text, because the captions and hints are Cyrillic literals.
    const char *caption;
    const char *hint;
    // Picture index passed to ActionIcons::Picture; the last two rows pass -1.
    int image;
    // Key sequences in text form, parsed by QKeySequence. An empty list gives the action no
    // shortcut, and About has two.
    QList<const char *> keys;
};

// Captions keep their double spaces.
const Declaration kActions[] = {
    {&TMainActions::Exit, "ActionExit", "Вы&xод из программы", "Завершить работу с программой", 0, {}},
    {&TMainActions::MainMenu, "ActionMainMenu", "На главное меню", "Вернуться к главному меню программы", 3, {"F1"}},
    {&TMainActions::Mnemo,
     "ActionMnemo",
     "Мнемосхема  процесса обогащения  угля в тяжелых средах",
     "Показать мнемосхему  процесса обогащения  угля в тяжелых средах",
     1,
     {"F2"}},
    {&TMainActions::GraphGC_params,
     "ActionGraphGC_params",
     "Графики параметров  процесса  обогащения в тяжелых средах",
     "Перейти к окну графиков параметров  процесса  обогащения в тяжелых средах",
     7,
     {"F3"}},
    {&TMainActions::GraphSuspLevel,
     "ActionGraphSuspLevel",
     "Графики изменения уровней в сборниках суспензии",
     "Показать окно графиков изменения уровней в сборниках суспензии",
     8,
     {"F4"}},
    {&TMainActions::GraphDivPosition,
     "ActionGraphDivPosition",
     "График работы делителя потока суспензии",
     "Показать окно графиков работы делителя потока суспензии",
     6,
     {"F5"}},
    {&TMainActions::WorkLog, "ActionWorkLog", "Журнал регистрации событий", "Показать журнал событий", 2, {"F6"}},
    {&TMainActions::SvodTable,
     "ActionSvodTable",
     "Таблица учета работы обогатительного  гидроциклона",
     "Перейти к окну таблицы учета работы гидроциклона",
     4,
     {"F7"}},
    {&TMainActions::About,
     "ActionAbout",
     "О программе",
     "Показать информацию о версии программы",
     5,
     {"Ctrl+F1", "Alt+F1"}},
    {&TMainActions::SetPLSZ,
     "ActionSetPLSZ",
     "Задание плотности суспензии",
     "Изменить заданную плотность суспензии",
     9,
     {}},
    {&TMainActions::Set_URNSZ,
     "ActionSet_URNSZ",
     "Задание уровня в сборнике НС",
     "Изменить заданный уровень в сборнике НС",
     10,
     {}},
    {&TMainActions::PrintHardParams,
     "ActionPrintHardParams",
     "Графики параметров  процесса  обогащения в тяжелых средах",
     "Печать графики параметров  процесса  обогащения в тяжелых средах",
     11,
     {}},
    {&TMainActions::PrintLevelGraph,
     "ActionPrintLevelGraph",
     "Графики изменения уровней в сборниках суспензии",
     "Печать графиков изменения уровней в сборниках суспензии",
     11,
     {}},
    {&TMainActions::PrintDiverGraph,
     "ActionPrintDiverGraph",
     "График работы делителя потока суспензии",
     "Печать графиков работы делителя потока суспензии",
     11,
     {}},
    {&TMainActions::PrintGCWorkReg,
     "ActionPrintGCWorkReg",
     "Журнал регистрации событий",
     "Печать журнала регистрации событий",
     11,
     {}},
    {&TMainActions::PrintSvodTable,
     "ActionPrintSvodTable",
     "Таблица показателей работы  тяжелосредного гидроциклона",
     "Печать таблицы показателей работы  тяжелосредного гидроциклона",
     11,
     {}},
    {&TMainActions::Print,
     "ActionPrint",
     "Печать...",
     "Выберите данные для печати через пункт меню \"Печать\"",
     11,
     {}},
    {&TMainActions::Config,
     "ActionConfig",
     "Конфигурация",
     "Настройки оформления, подключения к серверу и т.п.",
     12,
     {}},
    {&TMainActions::BaseView, "ActionBaseView", "Просмотр базы данных", "Показать окно просмотра базы данных", 13, {}},
    {&TMainActions::ExportCsv,
     "ActionExportCsv",
     "Экспорт в CSV…",
     "Записать данные окна на экране в файл CSV для электронной таблицы",
     11,
     {"Ctrl+E"}},
    {&TMainActions::ErrorLog,
     "ActionErrorLog",
     "Журнал ошибок программы",
     "Показать записи журнала ошибок программы",
     -1,
     {}},
    {&TMainActions::MuteOutageBeep,
     "ActionMuteOutageBeep",
     "Отключить звуковой сигнал до восстановления связи",
     "Не подавать звуковой сигнал о сбое связи, пока связь с сервером управления не восстановится",
     -1,
     {}},
};
}

// Each of the 22 table rows names a different member, so every member pointer is set exactly once.
// Actions are added to `owner` in table order.
TMainActions::TMainActions(QWidget *owner)
{
    for (const Declaration &declaration : kActions) {
        // The hint is used as both the status-bar tip and the tooltip.
        const QString hint = QString::fromUtf8(declaration.hint);
        // Parented to `owner`, which therefore deletes the actions with itself.
        auto *action = new QAction(QString::fromUtf8(declaration.caption), owner);
        action->setObjectName(QLatin1String(declaration.name));
        action->setStatusTip(hint);
        action->setToolTip(hint);
        // Every icon is requested at 64x32, whatever the row's image index.
        action->setIcon(QIcon(ActionIcons::Picture(declaration.image, QSize(64, 32))));
        QList<QKeySequence> keys;
        for (const char *key : declaration.keys)
            keys.append(QKeySequence(QLatin1String(key)));
        // setShortcuts with an empty list clears any shortcut, which is what the rows with `{}`
        // need.
        action->setShortcuts(keys);
        // Disabling here means any action the main window never binds stays disabled.
        action->setEnabled(false);   // enabled once a handler is bound
        owner->addAction(action);
        // Stores the new action through the pointer-to-member, e.g. the first row fills `Exit`.
        this->*declaration.member = action;
    }
}
