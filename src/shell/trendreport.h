// SPDX-License-Identifier: MIT
#pragma once

class TFormGraphBase;
class TFormWebPrint;

// The print action of a trend window: its pictures and texts (TrendPrinter::Prepare)
// filled into its template and shown in the report print window. A failure to write a
// picture is shown in the error box. True when the print window was shown and closed.
bool PrintTrendWindow(TFormGraphBase &window, TFormWebPrint &printWindow);
