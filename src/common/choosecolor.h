// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Opens the colour chooser on the given colour (0x00BBGGRR or a system colour code).
// On OK stores the chosen colour and returns true; on Cancel leaves it and returns false.
// The chooser runs through MessageBoxes::ExecModal, so a test can answer it.
bool ChooseColor(QWidget *parent, int *color);
