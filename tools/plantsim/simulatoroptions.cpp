// SPDX-License-Identifier: MIT
#include "simulatoroptions.h"

#include <QCommandLineParser>
#include <QDateTime>

#include <type_traits>

namespace {
// Shown at the top of the help text.
const char *const kDescription =
    "Plant simulator: plays the acquisition and control server of the dense-medium section.\n"
    "It writes one pu_data row a minute, refreshes last_state every second, logs events to\n"
    "control_log and acts on every new control_vector request. Stop it with Ctrl+C or SIGTERM.";

// Parses text as Number and accepts it only inside the inclusive range, writing *value only on
// success. The negated range test also rejects a NaN, because every comparison with NaN is false.
template <typename Number>
bool ReadNumber(const QString &text, Number low, Number high, Number *value)
{
    bool ok = false;
    Number parsed;
    if constexpr (std::is_same_v<Number, double>)
        parsed = text.toDouble(&ok);
    else if constexpr (std::is_same_v<Number, quint64>)
        parsed = text.toULongLong(&ok);
    else
        parsed = text.toInt(&ok);
    if (!ok || !(parsed >= low && parsed <= high))
        return false;
    *value = parsed;
    return true;
}
}

SimulatorOptions::Outcome SimulatorOptions::Parse(const QStringList &arguments, SimulatorOptions *options,
                                                  QString *message)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QLatin1String(kDescription));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    const QCommandLineOption host(QStringLiteral("host"),
                                  QStringLiteral("Database server address (default 127.0.0.1)."),
                                  QStringLiteral("address"), options->host);
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Database server port (default 3307, the demo's)."),
                                  QStringLiteral("port"), QString::number(options->port));
    const QCommandLineOption socket(QStringLiteral("socket"),
                                    QStringLiteral("The server's local socket, used in place of host and port (an "
                                                   "administrator's account for --create-schema)."),
                                    QStringLiteral("path"));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("Database account (default hm_control, the control server's)."),
                                  QStringLiteral("name"), options->user);
    // The password option has no default, so isSet can tell an explicit empty password from no
    // option at all.
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("Database password (default empty, or PLANTSIM_PASSWORD from the "
                                                     "environment, which other users cannot see)."),
                                      QStringLiteral("text"));
    const QCommandLineOption createSchema(
        QStringLiteral("create-schema"),
        QStringLiteral("Creates the plant database and its tables when missing, and the "
                       "control system's constants in setup."));
    const QCommandLineOption backfill(
        QStringLiteral("backfill-days"),
        QStringLiteral("Writes the one-minute rows and the event log of the last N days up to "
                       "now, skipping the minutes that already have rows."),
        QStringLiteral("N"));
    const QCommandLineOption backfillUntil(
        QStringLiteral("backfill-until"),
        QStringLiteral("Ends the backfill at this minute instead of now (yyyy-MM-dd hh:mm, the local time)."),
        QStringLiteral("moment"));
    const QCommandLineOption live(QStringLiteral("live"),
                                  QStringLiteral("Runs as the control server until stopped (the default when neither "
                                                 "--create-schema nor --backfill-days is given)."));
    const QCommandLineOption speed(QStringLiteral("speed"),
                                   QStringLiteral("Runs the live mode K times faster than real time; rows carry the "
                                                  "simulated time, the heartbeat the wall clock (default 1)."),
                                   QStringLiteral("K"), QStringLiteral("1"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the random plant (default: the clock)."),
                                  QStringLiteral("number"));
    const QCommandLineOption hold(QStringLiteral("hold"),
                                  QStringLiteral("Holds the hydrocyclone running under load or standing for the "
                                                 "whole live run (running or standing)."),
                                  QStringLiteral("state"));
    // The order here is the order of the options in the help text.
    parser.addOptions(
        {help, host, port, socket, user, password, createSchema, backfill, backfillUntil, live, speed, seed, hold});

    // parse, unlike process, does not exit on its own, so errors and help come back to the caller
    // as outcomes.
    if (!parser.parse(arguments)) {
        *message = parser.errorText();
        return Outcome::Error;
    }
    if (parser.isSet(help)) {
        *message = parser.helpText();
        return Outcome::Help;
    }
    // An argument such as "plantsim extra" fails with "Unexpected argument: extra".
    if (!parser.positionalArguments().isEmpty()) {
        *message = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return Outcome::Error;
    }

    // Work happens on a copy that is assigned only at the end, so any error leaves *options as it
    // was.
    SimulatorOptions result = *options;
    result.host = parser.value(host);
    result.socket = parser.value(socket);
    result.user = parser.value(user);
    // An explicit --password "" sets an empty password and skips the environment variable.
    result.password = parser.isSet(password) ? parser.value(password) : qEnvironmentVariable("PLANTSIM_PASSWORD");
    result.createSchema = parser.isSet(createSchema);
    // No options at all means live mode; --create-schema or --backfill-days alone runs once and
    // exits; adding --live also runs live afterwards.
    result.live = parser.isSet(live) || (!parser.isSet(createSchema) && !parser.isSet(backfill));
    if (!ReadNumber(parser.value(port), 1, 65535, &result.port)) {
        *message = QStringLiteral("--port wants a number from 1 to 65535");
        return Outcome::Error;
    }
    // A value of 0 is accepted and means no backfill, because Prepare runs one only when the count
    // is positive. Without the option the count keeps its previous value.
    if (parser.isSet(backfill) && !ReadNumber(parser.value(backfill), 0, 3660, &result.backfillDays)) {
        *message = QStringLiteral("--backfill-days wants a number of days from 0 to 3660");
        return Outcome::Error;
    }
    if (parser.isSet(backfillUntil)) {
        // With no time spec the text is read as local time; a wrong shape or an impossible minute
        // gives an invalid moment.
        result.backfillUntil = QDateTime::fromString(parser.value(backfillUntil), QStringLiteral("yyyy-MM-dd hh:mm"));
        if (!result.backfillUntil->isValid()) {
            *message = QStringLiteral("--backfill-until wants a moment as yyyy-MM-dd hh:mm");
            return Outcome::Error;
        }
    }
    // The range keeps the tick interval within its clamp and rules out zero or negative speeds.
    if (!ReadNumber(parser.value(speed), 0.001, 100000.0, &result.speed)) {
        *message = QStringLiteral("--speed wants a number from 0.001 to 100000");
        return Outcome::Error;
    }
    if (parser.isSet(seed)) {
        quint64 value = 0;
        // The range is the whole quint64, so only unparsable text fails. 0 is a valid seed,
        // distinct from an unset one.
        if (!ReadNumber(parser.value(seed), quint64(0), ~quint64(0), &value)) {
            *message = QStringLiteral("--seed wants a whole number");
            return Outcome::Error;
        }
        result.seed = value;
    }
    // Unset gives an empty string, which lets the plant follow its schedule.
    result.hold = parser.value(hold);
    if (parser.isSet(hold) && result.hold != QLatin1String("running") && result.hold != QLatin1String("standing")) {
        *message = QStringLiteral("--hold wants running or standing");
        return Outcome::Error;
    }
    *options = result;
    // *options has been replaced only now, after every check passed.
    return Outcome::Run;
}
