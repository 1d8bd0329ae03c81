// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

// Colours are held as int 0x00BBGGRR (red in the low byte), as the appearance files
// store them, or as system colour codes (0x80000000 | index) that follow the palette.
namespace ColorValues {
constexpr int clBlack = 0x000000;
constexpr int clMaroon = 0x000080;
constexpr int clGreen = 0x008000;
constexpr int clOlive = 0x008080;
constexpr int clNavy = 0x800000;
constexpr int clPurple = 0x800080;
constexpr int clTeal = 0x808000;
constexpr int clGray = 0x808080;
constexpr int clSilver = 0xC0C0C0;
constexpr int clRed = 0x0000FF;
constexpr int clLime = 0x00FF00;
constexpr int clYellow = 0x00FFFF;
constexpr int clBlue = 0xFF0000;
constexpr int clFuchsia = 0xFF00FF;
constexpr int clAqua = 0xFFFF00;
constexpr int clWhite = 0xFFFFFF;
constexpr int clMoneyGreen = 0xC0DCC0;
constexpr int clSkyBlue = 0xF0CAA6;
constexpr int clCream = 0xF0FBFF;
constexpr int clMedGray = 0xA4A0A0;

constexpr int kSystemColorFlag = int(0x80000000u);
constexpr int clScrollBar = kSystemColorFlag | 0;
constexpr int clBackground = kSystemColorFlag | 1;
constexpr int clActiveCaption = kSystemColorFlag | 2;
constexpr int clInactiveCaption = kSystemColorFlag | 3;
constexpr int clMenu = kSystemColorFlag | 4;
constexpr int clWindow = kSystemColorFlag | 5;
constexpr int clWindowFrame = kSystemColorFlag | 6;
constexpr int clMenuText = kSystemColorFlag | 7;
constexpr int clWindowText = kSystemColorFlag | 8;
constexpr int clCaptionText = kSystemColorFlag | 9;
constexpr int clHighlight = kSystemColorFlag | 13;
constexpr int clHighlightText = kSystemColorFlag | 14;
constexpr int clBtnFace = kSystemColorFlag | 15;
constexpr int clBtnShadow = kSystemColorFlag | 16;
constexpr int clGrayText = kSystemColorFlag | 17;
constexpr int clBtnText = kSystemColorFlag | 18;
constexpr int clBtnHighlight = kSystemColorFlag | 20;
constexpr int clInfoText = kSystemColorFlag | 23;
constexpr int clInfoBk = kSystemColorFlag | 24;
}   // namespace ColorValues

// The colour to paint with for a stored colour value.
QColor ToQColor(int colorValue);
// The stored colour value of an RGB colour.
int FromQColor(const QColor &color);
