// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

// Limits and nominal figures of the control system. They live as named constants in the
// setup table, where the operator edits them from the station; the simulator reads them
// back while it runs, so an edited limit acts on the next minute.
struct PlantLimits
{
    struct Constant
    {
        const char *name;   // setup.ConstName
        double PlantLimits::*field;
        const char *comment;   // setup.Comment
    };

    double densityTolerance = 40;   // alarm when |PLS - PLSZ| exceeds it, kg/m3
    double densitySetMin = 1350;    // accepted density requests, kg/m3
    double densitySetMax = 1700;
    double levelHigh = 85;   // НС level alarms, %
    double levelLow = 15;
    double levelSetMin = 20;   // accepted НС level requests, %
    double levelSetMax = 80;
    double nominalFeed = 480;   // mean raw coal feed of a day shift, t/h

    // Stores the value of the constant called name (blanks around it ignored, any case);
    // false for an unknown name or a value that is not a finite number.
    bool Set(const QString &name, double value);

    static const QList<Constant> &Constants();
};
