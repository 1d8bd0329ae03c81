// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The texts of the control server's event log. Values are written the Russian way
// (decimal comma, no grouping), whole numbers without decimals.
namespace PlantMessages {
QString Number(double value);

QString DensityRequestAccepted(double value, const QString &account);
QString DensityRequestRejected(double value, const QString &account, double low, double high);
QString LevelRequestAccepted(double value, const QString &account);
QString LevelRequestRejected(double value, const QString &account, double low, double high);

QString StartUp();
QString Stop();
QString FeedOn();
QString FeedOff();

QString DensityOutOfBand(double density);
QString DensityBackInBand(double density);
QString LevelHigh(double level);
QString LevelLow(double level);
QString LevelBackInBand(double level);

QString ControllerLinkLost();
QString ControllerLinkRestored();
QString DatabaseLinkRestored();
QString ServerStarted();
QString ServerStopped();
}
